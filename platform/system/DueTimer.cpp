#include "DueTimer.h"

#include <QSocketNotifier>
#include <QTimer>
#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <sys/timerfd.h>
#include <unistd.h>

namespace {

// The fallback looks at the wall clock at least this often, so that a clock set or a sleep
// moves its moment by no more.
constexpr qint64 fallbackStepMs = 60 * 1000;

int createTimer(clockid_t clock)
{
    return timerfd_create(clock, TFD_CLOEXEC | TFD_NONBLOCK);
}

// The fallback stands in for the kernel's timer, which counts on the system's wall clock: so
// does it, and not on the clock source tests set.
qint64 systemNowMs()
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

itimerspec absoluteMoment(qint64 msSinceEpoch)
{
    itimerspec spec{};
    // A zero value would disarm: a moment at or before the epoch is long past, a nanosecond
    // after it fires as soon.
    const qint64 ms = std::max<qint64>(msSinceEpoch, 0);
    spec.it_value.tv_sec = time_t(ms / 1000);
    spec.it_value.tv_nsec = long(ms % 1000) * 1000000L + (ms == 0 ? 1 : 0);
    return spec;
}

} // namespace

TDueTimer::TDueTimer(TKind best)
{
    if (best == TKind::WakeAlarm) {
        m_descriptor = createTimer(CLOCK_REALTIME_ALARM);
        m_kind = TKind::WakeAlarm;
    }
    if (m_descriptor < 0 && best != TKind::Fallback) {
        m_descriptor = createTimer(CLOCK_REALTIME);
        m_kind = TKind::Realtime;
    }
    if (m_descriptor < 0) {
        m_kind = TKind::Fallback;
        m_fallback = std::make_unique<QTimer>();
        m_fallback->setSingleShot(true);
        m_fallback->setTimerType(Qt::PreciseTimer);
        QObject::connect(m_fallback.get(), &QTimer::timeout, m_fallback.get(), [this] { fallbackExpired(); });
        return;
    }
    m_notifier = std::make_unique<QSocketNotifier>(m_descriptor, QSocketNotifier::Read);
    QObject::connect(m_notifier.get(), &QSocketNotifier::activated, m_notifier.get(),
                     [this] { readExpiry(); });
}

TDueTimer::~TDueTimer()
{
    m_notifier.reset();
    if (m_descriptor >= 0)
        close(m_descriptor);
}

bool TDueTimer::Arm(const QDateTime &moment)
{
    if (!moment.isValid()) {
        Disarm();
        return false;
    }
    if (m_fallback) {
        m_fallbackMoment = moment.toMSecsSinceEpoch();
        m_armed = true;
        startFallback();
        return true;
    }
    const itimerspec spec = absoluteMoment(moment.toMSecsSinceEpoch());
    m_armed = timerfd_settime(m_descriptor, TFD_TIMER_ABSTIME | TFD_TIMER_CANCEL_ON_SET, &spec, nullptr) == 0;
    return m_armed;
}

void TDueTimer::Disarm()
{
    m_armed = false;
    if (m_fallback) {
        m_fallback->stop();
        return;
    }
    // Without the flags the kernel stops reporting clock jumps too.
    const itimerspec none{};
    timerfd_settime(m_descriptor, 0, &none, nullptr);
}

TDueTimer::TWakeAccess TDueTimer::ProbeWake()
{
    const int descriptor = createTimer(CLOCK_REALTIME_ALARM);
    if (descriptor >= 0) {
        close(descriptor);
        return TWakeAccess::Allowed;
    }
    return errno == EPERM ? TWakeAccess::NotPermitted : TWakeAccess::NotSupported;
}

// A read gives the expiries since the last one, or ECANCELED once after each jump of the wall
// clock; a re-arm since the notifier woke leaves nothing to read (EAGAIN).
void TDueTimer::readExpiry()
{
    std::uint64_t expiries = 0;
    const ssize_t count = read(m_descriptor, &expiries, sizeof expiries);
    if (count == ssize_t(sizeof expiries) && m_armed)
        reached();
    else if (count < 0 && errno == ECANCELED)
        notify(OnClockJump);
}

// Even a moment that has passed fires from the event loop, as the kernel's timer does.
void TDueTimer::startFallback()
{
    m_fallback->start(int(std::clamp<qint64>(m_fallbackMoment - systemNowMs(), 0, fallbackStepMs)));
}

void TDueTimer::fallbackExpired()
{
    if (m_fallbackMoment > systemNowMs())
        startFallback();
    else
        reached();
}

void TDueTimer::reached()
{
    m_armed = false;
    notify(OnMoment);
}

// A handler may free the timer: it runs from a copy that outlives it.
void TDueTimer::notify(const std::function<void()> &handler)
{
    if (const std::function<void()> copy = handler)
        copy();
}
