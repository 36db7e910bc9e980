#pragma once

#include <pulse/context.h>
#include <pulse/error.h>
#include <pulse/ext-stream-restore.h>
#include <pulse/introspect.h>
#include <pulse/thread-mainloop.h>
#include <pulse/volume.h>

// libpulse, loaded at the first asking instead of at the program's start: a clock that never
// rings, previews or tells its sound loads no sound library. Holds the few calls the program
// makes of it, under their own names without the pa_ prefix.
class TPulseLibrary
{
public:
    // The library, loaded on the first call; none when it is not installed.
    static const TPulseLibrary *Get();

    decltype(&pa_threaded_mainloop_new) threaded_mainloop_new = nullptr;
    decltype(&pa_threaded_mainloop_free) threaded_mainloop_free = nullptr;
    decltype(&pa_threaded_mainloop_start) threaded_mainloop_start = nullptr;
    decltype(&pa_threaded_mainloop_stop) threaded_mainloop_stop = nullptr;
    decltype(&pa_threaded_mainloop_get_api) threaded_mainloop_get_api = nullptr;
    decltype(&pa_threaded_mainloop_lock) threaded_mainloop_lock = nullptr;
    decltype(&pa_threaded_mainloop_unlock) threaded_mainloop_unlock = nullptr;
    decltype(&pa_context_new) context_new = nullptr;
    decltype(&pa_context_connect) context_connect = nullptr;
    decltype(&pa_context_disconnect) context_disconnect = nullptr;
    decltype(&pa_context_unref) context_unref = nullptr;
    decltype(&pa_context_set_state_callback) context_set_state_callback = nullptr;
    decltype(&pa_context_get_state) context_get_state = nullptr;
    decltype(&pa_context_errno) context_errno = nullptr;
    decltype(&pa_context_get_server_info) context_get_server_info = nullptr;
    decltype(&pa_context_get_sink_info_by_name) context_get_sink_info_by_name = nullptr;
    decltype(&pa_context_get_sink_input_info_list) context_get_sink_input_info_list = nullptr;
    decltype(&pa_context_set_sink_input_volume) context_set_sink_input_volume = nullptr;
    decltype(&pa_ext_stream_restore_read) ext_stream_restore_read = nullptr;
    decltype(&pa_operation_unref) operation_unref = nullptr;
    decltype(&pa_proplist_gets) proplist_gets = nullptr;
    decltype(&pa_strerror) strerror = nullptr;
    decltype(&pa_cvolume_max) cvolume_max = nullptr;
    decltype(&pa_cvolume_set) cvolume_set = nullptr;
    decltype(&pa_sw_volume_from_dB) sw_volume_from_dB = nullptr;

private:
    TPulseLibrary() = default;
    bool load();
};
