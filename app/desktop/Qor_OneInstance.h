#pragma once

#include "InstanceChannel.h"

#include <functional>
#include <string>

class QEventLoop;
class QWidget;
class TApplication;

// Lets only one instance of the program run per user and X display. The first start takes
// the desktop-wide lock and answers every later start; a later start announces itself and,
// before it shows anything, waits for the answer, then brings the running instance's main window
// forward and ends. An instance that has just taken the lock and does not listen yet gets the
// announcement as soon as it does. A running instance that does not answer within
// AnswerPatienceMs (stopped, or busy) is replaced: the later start tells it to step down, which
// it does when it runs again, handing on what it was started to show, takes over its listening
// socket and runs as the program, deaf to the late answer. A start
// that cannot open the channel at all cannot tell (CanTell) and must not run: the program ends,
// saying NotStartedText on standard error.
//
// The messages: code 1 (announce) carries the new instance's reply address, code 2 (answer)
// the running instance's main window id; only a later instance, which waits for it, takes an
// answer. Code 4 is an announcement that asks the running instance to show its main window
// first (VeskClock --show), code 6 one that asks it to show its settings window (VeskClock
// --settings), whose id the answer then carries. Code 5 (step down) tells a running instance that another
// took its place; it ends when that is so. Other codes are ignored.
class TQor_OneInstance
{
public:
    static constexpr const char *Name = "Qor_One_Instance_Specification!";
    static constexpr std::uint32_t AnnounceCode = 1;
    static constexpr std::uint32_t AnswerCode = 2;
    static constexpr std::uint32_t ShowCode = 4;
    static constexpr std::uint32_t StepDownCode = 5;
    static constexpr std::uint32_t SettingsCode = 6;
    static constexpr int AnswerPatienceMs = 3000;
    // How often a later start tries its announcement again while nobody listens yet.
    static constexpr int AnnounceRetryMs = 50;

    // What a start asks for besides the running clock.
    enum class TRequest
    {
        Nothing,
        // The running instance shows its main window; a first instance shows its own when the
        // program starts.
        MainForm,
        // The running instance shows its settings window (OnShowSettings); a first instance
        // shows nothing by itself, its program opens the window.
        Settings,
    };

    // Finds a running instance and announces this one to it with the request, or takes the lock
    // and listens. Does nothing when it cannot tell.
    explicit TQor_OneInstance(TApplication &application, TRequest request = TRequest::Nothing);
    // Gives up the lock and the listening socket.
    ~TQor_OneInstance();

    // Whether the channel works, so that this start can tell whether the program runs already.
    // Running without it could put a second clock on the screen, writing the same alarm list.
    bool CanTell() const { return m_channel.IsUsable(); }
    // Why a start that cannot tell does not run, for standard error: one line, no line break.
    static std::string NotStartedText();

    bool IsFirstInstance() const { return m_firstInstance; }
    // For a later start: runs the event loop until the running instance answers, brings its main
    // window forward and says true: the program ends without showing a window. Without an
    // answer in time this start becomes the running instance and says false, as a first does.
    bool HandOver();
    // After a hand-over: whether the running instance did what this start asked, showing the
    // window it asked for. A start whose request went undone ends saying NotShownText.
    bool RequestCarriedOut() const;
    // For standard error: one line, no line break.
    static std::string NotShownText();
    // Handles one message of the channel.
    void OneInstanceWndProc(const TInstanceMessage &message);
    // Shows the settings window a later start asked for; the window shown.
    std::function<QWidget *()> OnShowSettings;

private:
    bool announce();
    void answerAnnouncement(std::uint64_t replyAddress, std::uint32_t code);
    void takeOver();
    void stepDown();

    TApplication &m_application;
    TInstanceChannel m_channel;
    bool m_firstInstance = true;
    TRequest m_request = TRequest::Nothing;
    // A later start's announcement, whether it listens for the answer and whether the running
    // instance took the announcement.
    std::uint32_t m_announcement = AnnounceCode;
    bool m_hearsAnswers = false;
    bool m_announced = false;
    // While a later start waits: the loop it waits in, and the answer once it came.
    QEventLoop *m_answerWait = nullptr;
    std::optional<std::uint64_t> m_answer;
};
