#include "Application.h"

#include "Form.h"

#include <QDir>
#include <QTimer>
#include <cstdlib>
#include <malloc.h>
#include <string_view>
#include <xcb/xcb.h>

TApplication *TApplication::s_instance = nullptr;

TApplication::TApplication(int &argc, char **argv) : m_qt(argc, argv)
{
    s_instance = this;
    m_qt.setQuitOnLastWindowClosed(false);
}

TApplication::~TApplication()
{
    // Forms go first, in the reverse order of their creation, while Qt still runs.
    while (!m_forms.empty())
        m_forms.pop_back();
    s_instance = nullptr;
}

void TApplication::ChoosePlatform()
{
    if (std::getenv("QT_QPA_PLATFORM"))
        return;
    if (std::getenv("WAYLAND_DISPLAY") && std::getenv("DISPLAY"))
        setenv("QT_QPA_PLATFORM", "xcb", 1);
}

bool TApplication::HasDisplay()
{
    const char *platform = std::getenv("QT_QPA_PLATFORM");
    if (platform && *platform && std::string_view(platform) != "xcb")
        return true;
    const char *display = std::getenv("DISPLAY");
    if (!display || !*display)
        return false;
    // A DISPLAY that names no server would make Qt abort: the display is opened once to see.
    xcb_connection_t *connection = xcb_connect(display, nullptr);
    const bool opened = !xcb_connection_has_error(connection);
    xcb_disconnect(connection);
    return opened;
}

int TApplication::Run()
{
    if (m_terminated)
        return 0;
    // A window shown at start takes the focus, as one opened by a click does: a window manager
    // need not give it to a window that maps with no user action behind it.
    if (ShowMainForm && m_mainForm) {
        m_mainForm->show();
        m_mainForm->raise();
        m_mainForm->activateWindow();
    }
    return m_qt.exec();
}

void TApplication::Terminate()
{
    m_terminated = true;
    QCoreApplication::exit(0);
}

void TApplication::Minimize()
{
    if (m_mainForm)
        m_mainForm->showMinimized();
}

void TApplication::Restore()
{
    if (m_mainForm && m_mainForm->isMinimized())
        m_mainForm->showNormal();
}

bool TApplication::IsIconic() const
{
    return m_mainForm && m_mainForm->isMinimized();
}

void TApplication::ReleaseFreedMemory()
{
    QTimer::singleShot(0, [] { malloc_trim(0); });
}

std::string TApplication::ExeName()
{
    return QCoreApplication::applicationFilePath().toStdString();
}

std::string TApplication::ExeFolder()
{
    return QDir::toNativeSeparators(QCoreApplication::applicationDirPath()).toStdString() + "/";
}
