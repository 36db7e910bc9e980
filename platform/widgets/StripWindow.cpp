#include "StripWindow.h"

#include "WindowManager.h"

#include <QWidget>

void TStripWindow::Prepare(QWidget *window)
{
    Qt::WindowFlags flags =
        Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::WindowDoesNotAcceptFocus;
    // A managed window cannot be moved wholly off the screen (window managers clamp it), and
    // the window manager would decide about its focus and taskbar entry; an override-redirect
    // window is left alone.
    if (TWindowManager::CanBypass())
        flags |= Qt::X11BypassWindowManagerHint;
    window->setWindowFlags(flags);
    window->setAttribute(Qt::WA_ShowWithoutActivating);
    window->setAttribute(Qt::WA_X11DoNotAcceptFocus);
}

void TStripWindow::ShowWithoutFocus(QWidget *window)
{
    if (window->isVisible())
        return;
    TWindowManager::SkipTaskbar(window->winId());
    window->show();
    TWindowManager::Flush();
}

// Only the bypassed window needs it: a managed one is kept on top by the window manager.
void TStripWindow::KeepAbove(QWidget *window)
{
    if (TWindowManager::CanBypass() && window->isVisible())
        window->raise();
}
