#include "Qor_OneInstance.h"

#include "AppLog.h"
#include "Application.h"
#include "Form.h"
#include "Qor_CustomControl.h"
#include "WindowManager.h"

#include <QEventLoop>
#include <QTimer>

#include <unistd.h>

namespace {

// A running instance nobody can reach goes on alone: a later start, unanswered, replaces it.
void listened(bool listening)
{
    if (!listening)
        qCWarning(lcInstance, "this instance cannot be reached: later starts will take its place");
}

// The process id: unique among the running processes of the user.
std::uint64_t replyAddress()
{
    return static_cast<std::uint64_t>(getpid());
}

// The announcement that carries a request.
std::uint32_t announcementOf(TQor_OneInstance::TRequest request)
{
    switch (request) {
    case TQor_OneInstance::TRequest::MainForm:
        return TQor_OneInstance::ShowCode;
    case TQor_OneInstance::TRequest::Settings:
        return TQor_OneInstance::SettingsCode;
    case TQor_OneInstance::TRequest::Nothing:
        break;
    }
    return TQor_OneInstance::AnnounceCode;
}

} // namespace

TQor_OneInstance::TQor_OneInstance(TApplication &application, TRequest request)
    : m_application(application), m_channel(Name), m_request(request)
{
    if (!CanTell())
        return;
    m_channel.OnMessage = [this](const TInstanceMessage &message) { OneInstanceWndProc(message); };
    if (!m_channel.OtherInstanceRuns()) {
        listened(m_channel.Listen(0));
        m_application.ShowMainForm = m_request == TRequest::MainForm;
        return;
    }
    m_firstInstance = false;
    m_application.ShowMainForm = false;
    m_announcement = announcementOf(request);
    m_hearsAnswers = m_channel.Listen(replyAddress());
    if (!m_hearsAnswers)
        qCWarning(lcInstance, "this start cannot hear an answer: it takes the running instance's place");
    else
        m_announced = announce();
}

TQor_OneInstance::~TQor_OneInstance() = default;

std::string TQor_OneInstance::NotStartedText()
{
    return "VeskClock: not started: it cannot tell whether VeskClock runs already, because none of "
           "$XDG_RUNTIME_DIR, /tmp/VeskClock-" +
           std::to_string(geteuid()) +
           " and VeskClock in $XDG_CACHE_HOME (else ~/.cache) can hold its lock and sockets (each must be "
           "a folder of this user closed to others, with no link in the lock's place, short enough for a "
           "socket's path).";
}

bool TQor_OneInstance::announce()
{
    const bool posted = m_channel.Post(0, {m_announcement, replyAddress()});
    if (!posted)
        qCDebug(lcInstance, "the running instance does not listen yet");
    return posted;
}

bool TQor_OneInstance::HandOver()
{
    if (m_firstInstance)
        return false;
    QEventLoop wait;
    m_answerWait = &wait;
    QTimer::singleShot(AnswerPatienceMs, &wait, &QEventLoop::quit);
    // An instance that has just taken the lock listens a moment later: until it does, the
    // announcement is tried again, so that a start beside a starting clock is answered by it.
    QTimer retry;
    QObject::connect(&retry, &QTimer::timeout, &wait, [this, &retry] {
        if ((m_announced = announce()))
            retry.stop();
    });
    if (m_hearsAnswers && !m_announced)
        retry.start(AnnounceRetryMs);
    // Only the channel has anything to do meanwhile: no window exists yet.
    wait.exec();
    m_answerWait = nullptr;
    if (!m_answer) {
        takeOver();
        return false;
    }
    if (*m_answer)
        TWindowManager::ActivateWindow(*m_answer);
    return true;
}

bool TQor_OneInstance::RequestCarriedOut() const
{
    return m_answer && (*m_answer != 0 || m_announcement == AnnounceCode);
}

std::string TQor_OneInstance::NotShownText()
{
    return "VeskClock: the running clock answered but showed no window; try again, or end it and start "
           "VeskClock "
           "anew.";
}

void TQor_OneInstance::OneInstanceWndProc(const TInstanceMessage &message)
{
    if (message.Code == AnnounceCode || message.Code == ShowCode || message.Code == SettingsCode)
        answerAnnouncement(message.Handle, message.Code);
    else if (message.Code == AnswerCode && m_answerWait) {
        m_answer = message.Handle;
        m_answerWait->quit();
    } else if (message.Code == StepDownCode && m_firstInstance)
        stepDown();
}

void TQor_OneInstance::answerAnnouncement(std::uint64_t replyAddress, std::uint32_t code)
{
    // Address 0 is this instance's own: an answer sent there would end this instance.
    if (replyAddress == 0)
        return;
    if (m_application.IsIconic())
        m_application.Restore();
    TForm *mainForm = m_application.MainForm();
    if (code == ShowCode && mainForm) {
        TQor_CustomControl::ShowFocusCues(*mainForm);
        mainForm->show();
        mainForm->raise();
        mainForm->activateWindow();
    }
    QWidget *shown = code == SettingsCode && OnShowSettings ? OnShowSettings() : mainForm;
    const std::uint64_t window = shown ? static_cast<std::uint64_t>(shown->winId()) : 0;
    if (!m_channel.Post(replyAddress, {AnswerCode, window}))
        qCDebug(lcInstance, "the start at address %llu went before it was answered",
                static_cast<unsigned long long>(replyAddress));
}

// The silent instance hears the request when it runs again, before anything that comes later:
// it goes first, then its socket is replaced.
void TQor_OneInstance::takeOver()
{
    m_firstInstance = true;
    qCDebug(lcInstance, "no answer within %d ms: this start takes the running instance's place",
            AnswerPatienceMs);
    m_channel.Post(0, {StepDownCode, replyAddress()});
    listened(m_channel.TakeOverListening());
    m_application.ShowMainForm = m_request == TRequest::MainForm;
}

// A request that came while this instance still answers at its address (a stray one, or its
// own sent when the silent instance's queue was full) changes nothing. A start that asked for a
// window and was replaced before it ran asks the instance in its place, which shows it; the
// answer finds nobody.
void TQor_OneInstance::stepDown()
{
    if (!m_channel.ListenerReplaced())
        return;
    if (m_request != TRequest::Nothing)
        m_channel.Post(0, {announcementOf(m_request), replyAddress()});
    m_application.Terminate();
}
