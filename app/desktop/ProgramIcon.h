#pragma once

#include <QIcon>
#include <QImage>

// The program's icon: the clock's hours over its minutes in the display's own dot-matrix glyphs,
// on a rounded black face. The package installs it, drawn at build time, into the hicolor theme;
// the running program takes it from there and draws it itself where it is not installed.
class TProgramIcon
{
public:
    // The icon of size x size pixels showing the given time.
    static QImage Draw(int size, int hour, int minute);
    // The icon every window carries: the theme's "veskclock", else the program's own drawing at
    // the time the installed icon shows.
    static QIcon WindowIcon();
};
