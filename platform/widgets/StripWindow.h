#pragma once

class QWidget;

// A small always-on-top strip on the desktop that never takes the focus and has no taskbar
// entry. Under X11 the window manager is bypassed (override-redirect), so the strip goes exactly
// where it is put, even partly or wholly off the screen; it then keeps itself above the others.
// Elsewhere the window is a frameless, stay-on-top tool window that refuses the focus.
class TStripWindow
{
public:
    // Sets the window's kind; call it before the window is first shown.
    static void Prepare(QWidget *window);
    // Shows the window without activating it.
    static void ShowWithoutFocus(QWidget *window);
    // Puts a shown window above all others again (a window manager restacking its own windows
    // may have covered a window it does not manage).
    static void KeepAbove(QWidget *window);
};
