#include "PulseLibrary.h"

#include "SystemLog.h"

#include <dlfcn.h>

namespace {

template <typename TFunction> bool resolve(void *library, const char *name, TFunction &function)
{
    function = reinterpret_cast<TFunction>(dlsym(library, name));
    if (!function)
        qCWarning(lcSound, "libpulse lacks %s", name);
    return function != nullptr;
}

} // namespace

const TPulseLibrary *TPulseLibrary::Get()
{
    static const TPulseLibrary *const library = [] {
        static TPulseLibrary loaded;
        return loaded.load() ? &loaded : nullptr;
    }();
    return library;
}

// Loaded for good: its threads and the sound library's share it until the program ends.
bool TPulseLibrary::load()
{
    void *library = dlopen("libpulse.so.0", RTLD_NOW | RTLD_LOCAL);
    if (!library) {
        qCWarning(lcSound, "no libpulse: %s", dlerror());
        return false;
    }
    return resolve(library, "pa_threaded_mainloop_new", threaded_mainloop_new) &&
           resolve(library, "pa_threaded_mainloop_free", threaded_mainloop_free) &&
           resolve(library, "pa_threaded_mainloop_start", threaded_mainloop_start) &&
           resolve(library, "pa_threaded_mainloop_stop", threaded_mainloop_stop) &&
           resolve(library, "pa_threaded_mainloop_get_api", threaded_mainloop_get_api) &&
           resolve(library, "pa_threaded_mainloop_lock", threaded_mainloop_lock) &&
           resolve(library, "pa_threaded_mainloop_unlock", threaded_mainloop_unlock) &&
           resolve(library, "pa_context_new", context_new) &&
           resolve(library, "pa_context_connect", context_connect) &&
           resolve(library, "pa_context_disconnect", context_disconnect) &&
           resolve(library, "pa_context_unref", context_unref) &&
           resolve(library, "pa_context_set_state_callback", context_set_state_callback) &&
           resolve(library, "pa_context_get_state", context_get_state) &&
           resolve(library, "pa_context_errno", context_errno) &&
           resolve(library, "pa_context_get_server_info", context_get_server_info) &&
           resolve(library, "pa_context_get_sink_info_by_name", context_get_sink_info_by_name) &&
           resolve(library, "pa_context_get_sink_input_info_list", context_get_sink_input_info_list) &&
           resolve(library, "pa_context_set_sink_input_volume", context_set_sink_input_volume) &&
           resolve(library, "pa_ext_stream_restore_read", ext_stream_restore_read) &&
           resolve(library, "pa_operation_unref", operation_unref) &&
           resolve(library, "pa_proplist_gets", proplist_gets) && resolve(library, "pa_strerror", strerror) &&
           resolve(library, "pa_cvolume_max", cvolume_max) &&
           resolve(library, "pa_cvolume_set", cvolume_set) &&
           resolve(library, "pa_sw_volume_from_dB", sw_volume_from_dB);
}
