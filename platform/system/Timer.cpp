#include "Timer.h"

TTimer::TTimer(QObject *owner) : QObject(owner)
{
    m_timer.setTimerType(Qt::CoarseTimer);
    connect(&m_timer, &QTimer::timeout, this, &TTimer::Tick);
}

void TTimer::SetEnabled(bool enabled)
{
    if (m_enabled == enabled)
        return;
    m_enabled = enabled;
    update();
}

void TTimer::SetInterval(int interval)
{
    if (m_interval == interval)
        return;
    m_interval = interval;
    update();
}

void TTimer::SetOnTimer(TNotifyEvent handler)
{
    m_onTimer = std::move(handler);
    update();
}

void TTimer::Tick()
{
    // A handler may replace itself or free its timer: it runs from a copy that outlives both.
    if (const TNotifyEvent handler = m_onTimer)
        handler(this);
}

void TTimer::update()
{
    m_timer.stop();
    if (m_enabled && m_interval > 0 && m_onTimer)
        m_timer.start(m_interval);
}
