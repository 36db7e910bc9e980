#pragma once

#include <chrono>
#include <optional>
#include <set>

// When the alarm sound plays while notifications wait to be answered. One ring covers every open
// notification: it starts with the first, plays the sound again each time it ends while any is
// unanswered, and stops once all are answered or the ring time has passed since the latest one
// opened. With a ring time of zero the sound plays once and is not played again.
// It only decides: the caller tells it what happened and when, and carries out what it answers.
class TRingController
{
public:
    using TTime = std::chrono::steady_clock::time_point;

    enum class TAction
    {
        None,
        // Start the sound (again).
        Play,
        // Silence the sound and let go of what plays it.
        Stop,
    };

    // The range of ring times the user may choose in, and the one they get otherwise.
    static constexpr int DefaultMinutes = 5;
    static constexpr int MostMinutes = 60;

    explicit TRingController(std::chrono::minutes ringTime);

    // The ring time of the notifications that open from now on.
    void SetRingTime(std::chrono::minutes ringTime) { m_ringTime = ringTime; }

    // A notification, known by a number of the caller's, has opened.
    TAction Opened(int notification, TTime now);
    // A notification was answered (or is gone); an unknown or repeated one changes nothing.
    TAction Answered(int notification);
    // The sound played to its end.
    TAction SoundEnded(TTime now);
    // The moment StopsAt() named has come.
    TAction TimeUp(TTime now);

    bool Ringing() const { return m_ringing; }
    // When the ring stops unanswered; none while silent or when the sound plays once only.
    std::optional<TTime> StopsAt() const;

private:
    TAction stop();

    std::chrono::minutes m_ringTime;
    std::set<int> m_unanswered;
    bool m_ringing = false;
    TTime m_until;
    // The latest notification opened with a ring time of zero.
    bool m_playsOnce = false;
};
