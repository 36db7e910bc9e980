#pragma once

#include <cstdint>
#include <vector>

// What the program asks of the window manager beyond Qt: the X11 window states that Qt does
// not set, and the keyboard as the X server holds it. The requests go to the window system of
// the display the application runs on, chosen at the first call (the application object must
// exist by then): X11, or where that is missing (Qt's offscreen platform, Wayland without
// XWayland) one that does nothing.
//
// What Qt already provides is left to Qt: staying on top (Qt::WindowStaysOnTopHint), never
// taking the focus (Qt::WindowDoesNotAcceptFocus, or showing with WA_ShowWithoutActivating),
// and a window the window manager leaves alone (Qt::X11BypassWindowManagerHint, where CanBypass).
class TWindowManager
{
public:
    // Whether a window may bypass the window manager (override-redirect): it then goes exactly
    // where it is put, even off the screen, and the window manager leaves its focus, its taskbar
    // entry and its stacking alone. False where the capability is missing.
    static bool CanBypass();
    // Keeps the window out of the taskbar and pager. Call it while the window is not mapped
    // (before show); Qt merges its own states into the ones set here when it maps the window.
    // Returns whether the states were set: false where the capability is missing.
    static bool SkipTaskbar(std::uint64_t windowId);
    // Asks the window manager to bring a window of this display (of any process) forward and
    // give it the focus; a window manager may decline, and an unmapped window stays hidden.
    // Returns whether the request went out: false for window 0 and where the capability is missing.
    static bool ActivateWindow(std::uint64_t windowId);
    // Sends the requests queued for the display now rather than when the event loop next
    // waits, so that a window shown in the middle of start-up appears while start-up goes on.
    // Where the capability is missing there is nothing to send.
    static void Flush();
    // The keys held down now, as the native key codes of key events (nativeScanCode); none
    // where that cannot be known. Keys go to the window in front, so a window that has just
    // come to the front asks which keys were pressed before it did.
    static std::vector<std::uint32_t> HeldKeyCodes();
};
