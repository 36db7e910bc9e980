#include "Qor_OneInstance.h"

#include "Application.h"
#include "Form.h"
#include "WindowManager.h"

#include <unistd.h>

TQor_OneInstance::TQor_OneInstance(TApplication &application) : m_application(application), m_channel(Name)
{
    m_channel.OnMessage = [this](const TInstanceMessage &message) { OneInstanceWndProc(message); };
    if (!m_channel.OtherInstanceRuns()) {
        m_channel.Listen(0);
        return;
    }
    m_firstInstance = false;
    m_application.ShowMainForm = false;
    // The process id is the reply address: unique among the running processes of the user.
    const auto replyAddress = static_cast<std::uint64_t>(getpid());
    if (m_channel.Listen(replyAddress))
        m_channel.Post(0, {AnnounceCode, replyAddress});
}

TQor_OneInstance::~TQor_OneInstance() = default;

void TQor_OneInstance::OneInstanceWndProc(const TInstanceMessage &message)
{
    if (message.Code == AnnounceCode)
        answerAnnouncement(message.Handle);
    else if (message.Code == AnswerCode)
        stepAside(message.Handle);
}

void TQor_OneInstance::answerAnnouncement(std::uint64_t replyAddress)
{
    // Address 0 is this instance's own: an answer sent there would end this instance.
    if (replyAddress == 0)
        return;
    if (m_application.IsIconic())
        m_application.Restore();
    TForm *mainForm = m_application.MainForm();
    const std::uint64_t mainWindow = mainForm ? static_cast<std::uint64_t>(mainForm->winId()) : 0;
    m_channel.Post(replyAddress, {AnswerCode, mainWindow});
}

void TQor_OneInstance::stepAside(std::uint64_t runningMainWindow)
{
    TWindowManager::ActivateWindow(runningMainWindow);
    m_application.Terminate();
}
