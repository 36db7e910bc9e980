#pragma once

#include "SoundServer.h"

#include <string>

// Whether an alarm will be heard, from the settings and what the sound server says, and if not,
// why and what would help, in words for the user: --status prints it, the options window's footer
// says it while an alarm is on.
struct TSoundVerdict
{
    // Quieter outputs count as not heard by a sleeper.
    static constexpr double LeastOutputPercent = 10.0;

    bool Heard = true;
    // The chosen sound cannot be played and the theme's alarm sound stands in for it: what the
    // user chose is not heard.
    bool FallsBack = false;
    // Why not.
    std::string Cause{};
    // What would help.
    std::string Help{};

    // soundOn is the setting Sound; soundProblem why the chosen sound cannot be played (empty
    // when it can).
    static TSoundVerdict Judge(bool soundOn, const std::string &soundProblem,
                               const TSoundServerState &server);
    // "Alarm not heard: the output Speakers is muted; unmute it in the sound settings", or
    // "Alarm sound: ..." for a sound that falls back; empty when heard.
    std::string Warning() const;
};
