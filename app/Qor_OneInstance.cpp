#include "Qor_OneInstance.h"

#include "Application.h"
#include "Form.h"
#include "WindowManager.h"

#include <cstdio>
#include <cstdlib>
#include <unistd.h>

namespace {

// Without the channel a start cannot tell whether the program runs already, and running anyway
// could put a second clock on the screen, writing the same alarm list.
[[noreturn]] void refuseToStart()
{
    std::fprintf(stderr,
                 "VeskClock: not started: it cannot tell whether VeskClock runs already, because neither "
                 "$XDG_RUNTIME_DIR nor /tmp/VeskClock-%u can hold its lock and sockets (each must be a "
                 "folder of this user closed to others, with no link in the lock's place).\n",
                 unsigned(geteuid()));
    std::exit(1);
}

} // namespace

TQor_OneInstance::TQor_OneInstance(TApplication &application, bool showMainForm)
    : m_application(application), m_channel(Name)
{
    if (!m_channel.IsUsable())
        refuseToStart();
    m_channel.OnMessage = [this](const TInstanceMessage &message) { OneInstanceWndProc(message); };
    if (!m_channel.OtherInstanceRuns()) {
        m_channel.Listen(0);
        m_application.ShowMainForm = showMainForm;
        return;
    }
    m_firstInstance = false;
    m_application.ShowMainForm = false;
    // The process id is the reply address: unique among the running processes of the user.
    const auto replyAddress = static_cast<std::uint64_t>(getpid());
    if (m_channel.Listen(replyAddress))
        m_channel.Post(0, {showMainForm ? ShowCode : AnnounceCode, replyAddress});
}

TQor_OneInstance::~TQor_OneInstance() = default;

void TQor_OneInstance::OneInstanceWndProc(const TInstanceMessage &message)
{
    if (message.Code == AnnounceCode || message.Code == ShowCode)
        answerAnnouncement(message.Handle, message.Code == ShowCode);
    else if (message.Code == AnswerCode && !m_firstInstance)
        stepAside(message.Handle);
}

void TQor_OneInstance::answerAnnouncement(std::uint64_t replyAddress, bool showMainForm)
{
    // Address 0 is this instance's own: an answer sent there would end this instance.
    if (replyAddress == 0)
        return;
    if (m_application.IsIconic())
        m_application.Restore();
    TForm *mainForm = m_application.MainForm();
    if (showMainForm && mainForm) {
        mainForm->show();
        mainForm->raise();
        mainForm->activateWindow();
    }
    const std::uint64_t mainWindow = mainForm ? static_cast<std::uint64_t>(mainForm->winId()) : 0;
    m_channel.Post(replyAddress, {AnswerCode, mainWindow});
}

void TQor_OneInstance::stepAside(std::uint64_t runningMainWindow)
{
    TWindowManager::ActivateWindow(runningMainWindow);
    m_application.Terminate();
}
