#pragma once

#include <cstdint>

class QWidget;

// What the program asks of the window manager beyond Qt: the X11 window states that Qt does
// not set. Where the capability is missing (no X11 connection) each call does nothing.
//
// What Qt already provides is left to Qt: staying on top (Qt::WindowStaysOnTopHint), never
// taking the focus (Qt::WindowDoesNotAcceptFocus, or showing with WA_ShowWithoutActivating),
// and a window the window manager leaves alone (Qt::X11BypassWindowManagerHint).
class TWindowManager
{
public:
    // Keeps the window out of the taskbar and pager. Call it while the window is not mapped
    // (before show); Qt merges its own states into the ones set here when it maps the window.
    static void SkipTaskbar(QWidget *window);
    // Asks the window manager to bring a window of this display (of any process) forward and
    // give it the focus; a window manager may decline, and an unmapped window stays hidden.
    static void ActivateWindow(std::uint64_t windowId);
    // Sends the requests queued for the display now rather than when the event loop next
    // waits, so that a window shown in the middle of start-up appears while start-up goes on.
    static void Flush();
};
