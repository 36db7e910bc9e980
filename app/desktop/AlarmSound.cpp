#include "AlarmSound.h"

#include "Clock.h"
#include "EventSound.h"
#include "SystemLog.h"

#include <chrono>

namespace {

TRingController::TTime now()
{
    return TRingController::TTime(TClock::Elapsed());
}

} // namespace

TAlarmSound::TAlarmSound(int ringMinutes, QObject *parent)
    : QObject(parent), m_controller(std::chrono::minutes{ringMinutes})
{
    m_stopTimer.setSingleShot(true);
    m_stopTimer.setTimerType(Qt::PreciseTimer);
    connect(&m_stopTimer, &QTimer::timeout, this, [this] { follow(m_controller.TimeUp(now())); });
}

TAlarmSound::~TAlarmSound() = default;

int TAlarmSound::Ring()
{
    const int number = m_nextNotification++;
    follow(m_controller.Opened(number, now()));
    return number;
}

void TAlarmSound::Answered(int notification)
{
    follow(m_controller.Answered(notification));
}

void TAlarmSound::SetRingMinutes(int ringMinutes)
{
    m_controller.SetRingTime(std::chrono::minutes{ringMinutes});
}

void TAlarmSound::follow(TRingController::TAction action)
{
    if (action == TRingController::TAction::Play)
        play();
    else if (action == TRingController::TAction::Stop)
        m_sound.reset();
    if (const std::optional<TRingController::TTime> stopsAt = m_controller.StopsAt())
        m_stopTimer.start(std::chrono::ceil<std::chrono::milliseconds>(*stopsAt - now()));
    else
        m_stopTimer.stop();
}

// A sound that cannot be played now (no sound server, device or theme) leaves the ring silent
// until it stops: no retries while the notifications wait. The sound says why in its log.
void TAlarmSound::play()
{
    if (!m_sound)
        m_sound = std::make_unique<TEventSound>("VeskClock");
    if (!m_sound->Play("alarm-clock-elapsed", "Alarm clock elapsed",
                       [this] { follow(m_controller.SoundEnded(now())); }))
        qCDebug(lcSound, "the ring stays silent until the notifications are answered");
}
