#pragma once

#include "InstanceChannel.h"

class TApplication;

// Lets only one instance of the program run per user and X display. The first start takes
// the desktop-wide lock and answers every later start; a later start announces itself, runs
// on until the answer comes, then brings the running instance's main window forward and ends.
// A start that cannot open the channel at all says so on standard error and exits with status 1.
//
// The messages: code 1 (announce) carries the new instance's reply address, code 2 (answer)
// the running instance's main window id; only a later instance, which waits for it, takes an
// answer. Code 4 is an announcement that asks the running instance to show its main window
// first (VeskClock --show). Other codes are ignored.
class TQor_OneInstance
{
public:
    static constexpr const char *Name = "Qor_One_Instance_Specification!";
    static constexpr std::uint32_t AnnounceCode = 1;
    static constexpr std::uint32_t AnswerCode = 2;
    static constexpr std::uint32_t ShowCode = 4;

    // Finds a running instance and announces this one to it, or takes the lock and listens. With
    // showMainForm, the running instance shows its main window, and a first instance shows its
    // own when the program starts.
    explicit TQor_OneInstance(TApplication &application, bool showMainForm = false);
    // Gives up the lock and the listening socket.
    ~TQor_OneInstance();

    bool IsFirstInstance() const { return m_firstInstance; }
    // Handles one message of the channel.
    void OneInstanceWndProc(const TInstanceMessage &message);

private:
    void answerAnnouncement(std::uint64_t replyAddress, bool showMainForm);
    void stepAside(std::uint64_t runningMainWindow);

    TApplication &m_application;
    TInstanceChannel m_channel;
    bool m_firstInstance = true;
};
