#pragma once

#include <QDateTime>
#include <functional>
#include <memory>

class QSocketNotifier;
class QTimer;

// A one-shot timer for a moment of the wall clock: the next due alarm's. It fires at that
// moment however long the process waited or slept, and it says at once when the wall clock
// jumps (set by hand or by NTP, or the system resuming from suspend), so that the caller can
// look again at what is due. Callers compute the moment from the one clock source (TClock);
// the timer only arms the kernel's.
//
//     TDueTimer timer;
//     timer.OnMoment = [&] { ringWhatIsDue(); };
//     timer.OnClockJump = [&] { ringWhatIsDue(); };
//     timer.Arm(nextDueMoment);
//
// A Linux timerfd watched by the event loop: with CLOCK_REALTIME_ALARM where this process may
// use it (root, or the capability CAP_WAKE_ALARM), so that a suspended machine wakes for the
// moment; else with CLOCK_REALTIME. Where timerfd is missing, a QTimer stands in: it fires at
// the moment as well, but notices no jump and wakes nothing.
class TDueTimer
{
public:
    // What the timer arms, from the best to the least.
    enum class TKind
    {
        WakeAlarm,
        Realtime,
        Fallback,
    };

    // Whether this process may arm timers that wake the machine.
    enum class TWakeAccess
    {
        Allowed,
        // The kernel has them, but this process lacks CAP_WAKE_ALARM (EPERM).
        NotPermitted,
        // The kernel has none.
        NotSupported,
    };

    // Takes the best kind the system gives, no better than `best`.
    explicit TDueTimer(TKind best = TKind::WakeAlarm);
    ~TDueTimer();
    TDueTimer(const TDueTimer &) = delete;
    TDueTimer &operator=(const TDueTimer &) = delete;

    TKind Kind() const { return m_kind; }
    bool WakesMachine() const { return m_kind == TKind::WakeAlarm; }
    // Replaces any moment armed before; a moment that has passed fires at once. False when the
    // kernel refused the moment (or it is not a valid date and time): nothing is armed then.
    bool Arm(const QDateTime &moment);
    void Disarm();
    // From Arm until the moment is reached or Disarm.
    bool IsArmed() const { return m_armed; }

    // Called once when the armed moment is reached.
    std::function<void()> OnMoment;
    // Called when the wall clock jumps, from Arm until Disarm (also after the moment was
    // reached); the moment stays armed as it was.
    std::function<void()> OnClockJump;

    // Asks the kernel whether this process may arm a wake timer.
    static TWakeAccess ProbeWake();

private:
    void readExpiry();
    void startFallback();
    void fallbackExpired();
    void reached();
    static void notify(const std::function<void()> &handler);

    TKind m_kind = TKind::Fallback;
    int m_descriptor = -1;
    bool m_armed = false;
    std::unique_ptr<QSocketNotifier> m_notifier;
    // The fallback's timer and the moment it waits for, in ms since the epoch.
    std::unique_ptr<QTimer> m_fallback;
    qint64 m_fallbackMoment = 0;
};
