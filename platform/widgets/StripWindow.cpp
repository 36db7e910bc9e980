#include "StripWindow.h"

#include "WindowManager.h"

#include <QGuiApplication>
#include <QWidget>

namespace {

bool onX11()
{
    return QGuiApplication::platformName() == QLatin1String("xcb");
}

} // namespace

void TStripWindow::Prepare(QWidget *window)
{
    Qt::WindowFlags flags =
        Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::WindowDoesNotAcceptFocus;
    // A managed window cannot be moved wholly off the screen (window managers clamp it), and
    // the window manager would decide about its focus and taskbar entry; an override-redirect
    // window is left alone.
    if (onX11())
        flags |= Qt::X11BypassWindowManagerHint;
    window->setWindowFlags(flags);
    window->setAttribute(Qt::WA_ShowWithoutActivating);
    window->setAttribute(Qt::WA_X11DoNotAcceptFocus);
}

void TStripWindow::ShowWithoutFocus(QWidget *window)
{
    if (window->isVisible())
        return;
    TWindowManager::SkipTaskbar(window);
    window->show();
    TWindowManager::Flush();
}

// Only the bypassed window needs it: a managed one is kept on top by the window manager.
void TStripWindow::KeepAbove(QWidget *window)
{
    if (onX11() && window->isVisible())
        window->raise();
}
