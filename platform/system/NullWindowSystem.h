#pragma once

#include "WindowSystem.h"

// The window system where X11 is missing: nothing is asked of the window manager, and no window
// bypasses it.
class TNullWindowSystem : public TWindowSystem
{
public:
    bool CanBypass() const override { return false; }
    bool SkipTaskbar(std::uint64_t) override { return false; }
    bool ActivateWindow(std::uint64_t) override { return false; }
    void Flush() override {}
    std::vector<std::uint32_t> HeldKeyCodes() override { return {}; }
};
