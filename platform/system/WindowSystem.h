#pragma once

#include <cstdint>
#include <vector>

// What the program needs from the display's window system beyond Qt, on native window ids.
// There is one implementation for X11 and one that does nothing, for displays without X11
// (Qt's offscreen platform, Wayland without XWayland); TWindowManager picks one of them.
class TWindowSystem
{
public:
    virtual ~TWindowSystem() = default;

    // Whether a window may bypass the window manager (override-redirect).
    virtual bool CanBypass() const = 0;
    // Returns whether the states went to the window.
    virtual bool SkipTaskbar(std::uint64_t windowId) = 0;
    // Returns whether the request went to the window manager.
    virtual bool ActivateWindow(std::uint64_t windowId) = 0;
    virtual void Flush() = 0;
    // The native key codes of the keys held down now.
    virtual std::vector<std::uint32_t> HeldKeyCodes() = 0;
};
