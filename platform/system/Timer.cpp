#include "Timer.h"

#include "Clock.h"

namespace {

// An aligned expiry aims this far past the whole multiple, so that the clock read in the
// handler is already on the new second, never a hair before it.
constexpr qint64 alignmentSlackMs = 2;

} // namespace

TTimer::TTimer(QObject *owner) : QObject(owner)
{
    m_timer.setTimerType(Qt::CoarseTimer);
    connect(&m_timer, &QTimer::timeout, this, &TTimer::expire);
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

void TTimer::SetAligned(bool aligned)
{
    if (m_aligned == aligned)
        return;
    m_aligned = aligned;
    // A coarse timer may come up to a twentieth of its interval off the moment it aims at.
    m_timer.setTimerType(aligned ? Qt::PreciseTimer : Qt::CoarseTimer);
    m_timer.setSingleShot(aligned);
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
        start();
}

void TTimer::start()
{
    m_timer.start(m_aligned ? untilNextMultiple() : m_interval);
}

// An aligned timer is armed once for each expiry, from the clock read at it: a late expiry
// does not push the next one later.
void TTimer::expire()
{
    if (m_aligned)
        start();
    Tick();
}

int TTimer::untilNextMultiple() const
{
    const qint64 now = TClock::Current().toMSecsSinceEpoch();
    return int(m_interval - now % m_interval + alignmentSlackMs);
}
