#pragma once

#include "Object.h"

#include <QObject>
#include <QTimer>

// A repeating timer on the user-interface thread. It runs while Enabled, with a positive
// Interval and an OnTimer handler assigned. An aligned timer expires just after each whole
// multiple of Interval on the one clock source (each whole second for 1000), re-aligned at every
// expiry so that it never drifts: a clock ticks with the clock on the wall, and timers aligned
// alike expire together.
class TTimer : public QObject, public TObject
{
    Q_OBJECT
public:
    explicit TTimer(QObject *owner = nullptr);

    bool Enabled() const { return m_enabled; }
    void SetEnabled(bool enabled);
    int Interval() const { return m_interval; }
    void SetInterval(int interval);
    bool Aligned() const { return m_aligned; }
    void SetAligned(bool aligned);
    const TNotifyEvent &OnTimer() const { return m_onTimer; }
    void SetOnTimer(TNotifyEvent handler);
    // Whether the timer is really counting (what the platform would have running).
    bool IsRunning() const { return m_timer.isActive(); }
    // Runs the handler as one expiry does; tests step timers with it.
    void Tick();

    int Tag = 0;

private:
    void update();
    void start();
    void expire();
    int untilNextMultiple() const;

    QTimer m_timer;
    bool m_enabled = true;
    int m_interval = 1000;
    bool m_aligned = false;
    TNotifyEvent m_onTimer;
};
