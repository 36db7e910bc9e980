#pragma once

#include <chrono>

// How loud a ring is against the volume the user set: at once at that volume, or, with a rise
// time, first StartDb below it and then climbing to it over the rise time in even steps of no
// more than MostStepDb, even in decibels as loudness is heard. A step is never shorter than
// LeastStep unless the rise is too short for that, when the steps crowd in.
class TRiseCurve
{
public:
    using TDuration = std::chrono::milliseconds;

    static constexpr double StartDb = -36.0;
    static constexpr double MostStepDb = 3.0;
    static constexpr TDuration LeastStep{250};
    // The range of rise times the user may choose in, in seconds, and the one they get otherwise.
    static constexpr int DefaultSeconds = 0;
    static constexpr int MostSeconds = 120;

    explicit TRiseCurve(std::chrono::seconds rise);

    // A volume in percent as sound panels count it, in dB on PulseAudio's scale, which is cubic:
    // 50 % is about -18 dB.
    static double VolumeDb(double percent);

    // The level in dB against the set volume at the time since the ring began: StartDb at its
    // start, 0 once the rise time has passed, and always 0 without a rise.
    double LevelDb(TDuration sinceStart) const;
    // The time from one step to the next; zero without a rise.
    TDuration Step() const { return m_step; }
    // The time since the ring began at which the level is the set volume.
    TDuration Risen() const { return m_step * m_steps; }

private:
    int m_steps = 0;
    TDuration m_step{0};
};
