#pragma once

#include <string>

// The sound a ring plays, as the setting Sound chooses it: the theme's alarm sound, another sound
// of the theme by its name, or a sound file. A choice that cannot be played (a file missing,
// unreadable, a folder, huge or not Ogg Vorbis or WAV; a name the theme lacks) gives the theme's
// alarm sound instead, and says why: an alarm is never silent for it.
struct TRingSound
{
    // The theme's alarm sound, which stands in for any sound that cannot be played.
    static constexpr const char *AlarmEvent = "alarm-clock-elapsed";
    // Larger files are refused rather than read into the sound server.
    static constexpr long long MostBytes = 64LL * 1024 * 1024;

    // The theme's sound to play, when FileName is empty.
    std::string EventId = AlarmEvent;
    // The sound file to play.
    std::string FileName{};
    // Why the theme's alarm sound plays instead of the chosen one, in words for the user; empty
    // when the chosen one plays.
    std::string Problem{};

    // The sound of the setting's value: empty for the theme's alarm sound, a theme sound's name
    // or a file's absolute path.
    static TRingSound Of(const std::string &soundName);
    // The theme's alarm sound, standing in for the chosen one for the reason given.
    static TRingSound Instead(const std::string &problem);
};
