#pragma once

#include <canberra.h>

// libcanberra, loaded at the first sound instead of at the program's start: a clock that never
// rings or previews loads no sound library (nor the decoders it brings). Holds the few calls the
// program makes of it, under their own names without the ca_ prefix.
class TCanberraLibrary
{
public:
    // The library, loaded on the first call; none when it is not installed.
    static const TCanberraLibrary *Get();

    decltype(&ca_context_create) context_create = nullptr;
    decltype(&ca_context_destroy) context_destroy = nullptr;
    decltype(&ca_context_change_props) context_change_props = nullptr;
    decltype(&ca_context_play_full) context_play_full = nullptr;
    decltype(&ca_proplist_create) proplist_create = nullptr;
    decltype(&ca_proplist_destroy) proplist_destroy = nullptr;
    decltype(&ca_proplist_sets) proplist_sets = nullptr;
    decltype(&ca_strerror) strerror = nullptr;

private:
    TCanberraLibrary() = default;
    bool load();
};
