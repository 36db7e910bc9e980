#pragma once

class QWidget;

// What the program asks of the window manager beyond Qt: the X11 window states that Qt does
// not set. Where the capability is missing (no X11 connection) each call does nothing.
class TWindowManager
{
public:
    // Keeps the window out of the taskbar and pager; takes effect from the next mapping.
    static void SkipTaskbar(QWidget *window);
};
