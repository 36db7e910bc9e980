/*
 * Resolves the libcanberra calls into function pointers, all or nothing: Get returns the table
 * only when load found every symbol.
 */
#include "CanberraLibrary.h"

#include "SharedLibrary.h"

const TCanberraLibrary *TCanberraLibrary::Get()
{
    // Initialised once, even with several threads calling. A failed load is kept as well: later
    // calls return null without trying again.
    static const TCanberraLibrary *const library = [] {
        static TCanberraLibrary loaded;
        return loaded.load() ? &loaded : nullptr;
    }();
    return library;
}

// Loaded for good: libcanberra keeps its backends loaded too.
bool TCanberraLibrary::load()
{
    const TSharedLibrary library("libcanberra.so.0");
    return library.Resolve("ca_context_create", context_create) &&
           library.Resolve("ca_context_destroy", context_destroy) &&
           library.Resolve("ca_context_change_props", context_change_props) &&
           library.Resolve("ca_context_play_full", context_play_full) &&
           library.Resolve("ca_proplist_create", proplist_create) &&
           library.Resolve("ca_proplist_destroy", proplist_destroy) &&
           library.Resolve("ca_proplist_sets", proplist_sets) && library.Resolve("ca_strerror", strerror);
}
