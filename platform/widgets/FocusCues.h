#pragma once

class QWidget;

// Whether a window shows where the keyboard focus is: from the moment a key moved the focus there
// or pressed a button, or the window opened from the keyboard. A window used only with the mouse
// looks as it always did. Buttons show a frame inside their edge, text fields one around them
// (TFieldFrame).
class TFocusCues
{
public:
    static void Show(QWidget &window);
    static bool Shown(const QWidget &window);
};
