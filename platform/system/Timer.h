#pragma once

#include "Object.h"

#include <QObject>
#include <QTimer>

// A repeating timer on the user-interface thread. It runs while Enabled, with a positive
// Interval and an OnTimer handler assigned.
class TTimer : public QObject, public TObject
{
    Q_OBJECT
public:
    explicit TTimer(QObject *owner = nullptr);

    bool Enabled() const { return m_enabled; }
    void SetEnabled(bool enabled);
    int Interval() const { return m_interval; }
    void SetInterval(int interval);
    const TNotifyEvent &OnTimer() const { return m_onTimer; }
    void SetOnTimer(TNotifyEvent handler);
    // Whether the timer is really counting (what the platform would have running).
    bool IsRunning() const { return m_timer.isActive(); }
    // Runs the handler as one expiry does; tests step timers with it.
    void Tick();

    int Tag = 0;

private:
    void update();

    QTimer m_timer;
    bool m_enabled = true;
    int m_interval = 1000;
    TNotifyEvent m_onTimer;
};
