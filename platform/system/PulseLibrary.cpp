/*
 * Fills a table of libpulse function pointers and hands out one shared copy of it. Get runs load
 * on its first call, and load resolves the symbols one after another through TSharedLibrary. The
 * table is complete or Get returns null, so a caller checks that one pointer and may then call
 * through any member.
 */
#include "PulseLibrary.h"

#include "SharedLibrary.h"

const TPulseLibrary *TPulseLibrary::Get()
{
    // A function-local static is initialised once even when threads call together. The outcome
    // stays fixed: after a failed load, later calls return null without trying again.
    static const TPulseLibrary *const library = [] {
        static TPulseLibrary loaded;
        return loaded.load() ? &loaded : nullptr;
    }();
    return library;
}

// Loaded for good: its threads and the sound library's share it until the program ends.
bool TPulseLibrary::load()
{
    // TSharedLibrary has no destructor that closes the handle, so the pointers stay valid after
    // this local object is gone.
    const TSharedLibrary library("libpulse.so.0");
    // Stops at the first missing symbol. A pointer added to the class needs its own line here, or
    // it stays null though load succeeds.
    return library.Resolve("pa_threaded_mainloop_new", threaded_mainloop_new) &&
           library.Resolve("pa_threaded_mainloop_free", threaded_mainloop_free) &&
           library.Resolve("pa_threaded_mainloop_start", threaded_mainloop_start) &&
           library.Resolve("pa_threaded_mainloop_stop", threaded_mainloop_stop) &&
           library.Resolve("pa_threaded_mainloop_get_api", threaded_mainloop_get_api) &&
           library.Resolve("pa_threaded_mainloop_lock", threaded_mainloop_lock) &&
           library.Resolve("pa_threaded_mainloop_unlock", threaded_mainloop_unlock) &&
           library.Resolve("pa_context_new", context_new) &&
           library.Resolve("pa_context_connect", context_connect) &&
           library.Resolve("pa_context_disconnect", context_disconnect) &&
           library.Resolve("pa_context_unref", context_unref) &&
           library.Resolve("pa_context_set_state_callback", context_set_state_callback) &&
           library.Resolve("pa_context_get_state", context_get_state) &&
           library.Resolve("pa_context_errno", context_errno) &&
           library.Resolve("pa_context_get_server_info", context_get_server_info) &&
           library.Resolve("pa_context_get_sink_info_by_name", context_get_sink_info_by_name) &&
           library.Resolve("pa_context_get_sink_input_info_list", context_get_sink_input_info_list) &&
           library.Resolve("pa_context_set_sink_input_volume", context_set_sink_input_volume) &&
           library.Resolve("pa_ext_stream_restore_read", ext_stream_restore_read) &&
           library.Resolve("pa_operation_unref", operation_unref) &&
           library.Resolve("pa_proplist_gets", proplist_gets) && library.Resolve("pa_strerror", strerror) &&
           library.Resolve("pa_cvolume_max", cvolume_max) && library.Resolve("pa_cvolume_set", cvolume_set) &&
           library.Resolve("pa_sw_volume_from_dB", sw_volume_from_dB);
}
