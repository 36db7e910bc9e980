#include "FocusCues.h"

#include <QWidget>

namespace {

// Kept on the window, which every control of it can ask.
constexpr char ShownProperty[] = "veskclockFocusCues";

} // namespace

void TFocusCues::Show(QWidget &window)
{
    window.setProperty(ShownProperty, true);
    if (QWidget *focused = window.focusWidget())
        focused->update();
}

bool TFocusCues::Shown(const QWidget &window)
{
    return window.property(ShownProperty).toBool();
}
