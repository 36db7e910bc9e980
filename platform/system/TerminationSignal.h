#pragma once

#include <QObject>
#include <functional>

class QSocketNotifier;

// SIGTERM, as a session's end or `kill` sends it, reaches the event loop as a call: the program
// then ends as it ends when asked to, saving what it must, rather than at once in the middle of
// whatever it was doing. One at a time; while none is made the signal ends the process at once.
class TTerminationSignal : public QObject
{
    Q_OBJECT
public:
    // onSignal runs on the event loop once for every signal that came.
    explicit TTerminationSignal(std::function<void()> onSignal, QObject *parent = nullptr);
    // The signal ends the process at once again.
    ~TTerminationSignal() override;

private:
    static void handle(int signal);
    void received();

    std::function<void()> m_onSignal;
    int m_pipe[2] = {-1, -1};
    QSocketNotifier *m_notifier = nullptr;
};
