#include "RingController.h"

TRingController::TRingController(std::chrono::minutes ringTime) : m_ringTime(ringTime) {}

// A notification that opens while the sound rings joins the ring and gives it its whole ring
// time again: each alarm is rung for as long as the user asked.
TRingController::TAction TRingController::Opened(int notification, TTime now)
{
    m_unanswered.insert(notification);
    m_until = now + m_ringTime;
    m_playsOnce = m_ringTime == std::chrono::minutes::zero();
    if (m_ringing)
        return TAction::None;
    m_ringing = true;
    return TAction::Play;
}

TRingController::TAction TRingController::Answered(int notification)
{
    if (m_unanswered.erase(notification) == 0 || !m_unanswered.empty() || !m_ringing)
        return TAction::None;
    return stop();
}

// A ring time of zero has passed at the first sound's end.
TRingController::TAction TRingController::SoundEnded(TTime now)
{
    if (!m_ringing)
        return TAction::None;
    return now < m_until ? TAction::Play : stop();
}

// The single sound of a ring time of zero plays to its end.
TRingController::TAction TRingController::TimeUp(TTime now)
{
    if (!StopsAt() || now < m_until)
        return TAction::None;
    return stop();
}

std::optional<TRingController::TTime> TRingController::StopsAt() const
{
    if (!m_ringing || m_playsOnce)
        return std::nullopt;
    return m_until;
}

TRingController::TAction TRingController::stop()
{
    m_ringing = false;
    return TAction::Stop;
}
