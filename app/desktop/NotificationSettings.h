#pragma once

#include "RingController.h"
#include "RiseCurve.h"
#include "SnoozeRule.h"

#include <optional>
#include <string>

// What the user has set for notifications and for the start at login, in
// $XDG_CONFIG_HOME/VeskClock/VeskClock.conf (~/.config when XDG_CONFIG_HOME is not set):
//
//     StartAtLogin=false
//     [Notification]
//     Sound=true
//     Volume=100
//     RiseSeconds=0
//     RingMinutes=5
//     SnoozeMinutes=10
//
// Read at start, and written by the settings window (TSettingsWindow), which writes only the keys
// the user changed and keeps every other line of the file as it was: comments, other keys, and
// keys and groups the program does not know.
struct TNotificationSettings
{
    // The range of volumes the user may choose in, in percent of the alarm stream's own.
    static constexpr int LeastVolume = 1;
    static constexpr int MostVolume = 100;

    // A notification window that appears rings (Sound=false in the file silences it).
    bool Sound = true;
    // What it rings: empty for the theme's alarm sound, else the name of a sound of the theme
    // ("bell") or the absolute path of an Ogg Vorbis or WAV file (the value of Sound in the file).
    std::string SoundName{};
    // The ring's volume, 1 to 100 percent of the alarm stream's as sound panels count percent.
    int Volume = MostVolume;
    // How many seconds the ring takes to rise to its volume, 0 to 120; 0 rings at it at once.
    int RiseSeconds = TRiseCurve::DefaultSeconds;
    // How long the sound rings on while a notification is unanswered, 0 to 60; 0 plays it once.
    int RingMinutes = TRingController::DefaultMinutes;
    // How long Snooze puts an alarm off, 1 to 60.
    int SnoozeMinutes = TSnoozeRule::DefaultMinutes;
    // While an alarm is on, the next login starts the clock (TLoginStart). The key stands before
    // any group (or under [General]).
    bool StartAtLogin = true;

    bool operator==(const TNotificationSettings &) const = default;

    // The file as reading found it.
    enum class TFileState
    {
        Missing,
        Read,
        // No access, or a folder in its place.
        Unreadable,
        // A group header without its closing bracket: nothing in the file is trusted.
        Damaged,
    };
    struct TLoaded;

    // Where the settings live.
    static std::string Path();
    // The settings of a file. A missing, unreadable or damaged file gives the defaults, and so
    // does a StartAtLogin that is neither true nor false, a Sound that is neither that nor a
    // sound's name or a file's absolute path, or a number that is not a whole number in its
    // range. Never writes the file.
    static TLoaded Load(const std::string &path);
    static TNotificationSettings Read(const std::string &path);
    // The first value out of its range, in the words the settings window refuses it with
    // ("Snooze: 1 to 60 minutes"); none when all fit.
    std::optional<std::string> Refusal() const;
    // Writes the settings into the file as it is now, read again under the file's lock
    // ("<file>.lock") so that two saves take turns, by the safe save of the alarm list: the other
    // lines stay as they were, and a file that was never there is made. With `shown`, the settings
    // as the window showed them, only the keys the user changed from those are written, and every
    // other key keeps what the file holds now, which another window may have saved meanwhile;
    // nothing changed writes nothing. A damaged file is first kept whole beside it as
    // VeskClock.conf.damaged, its damaged headers are left out, and all the keys are written.
    // Refused settings and a file that cannot be read are not written. Empty when saved, else why
    // not.
    static std::string Save(const std::string &path, const TNotificationSettings &settings,
                            const std::optional<TNotificationSettings> &shown = std::nullopt);
    // Whether the text names a sound as Sound may: a theme sound's name or an absolute path.
    static bool IsSoundName(const std::string &text);
};

// What reading the settings file found.
struct TNotificationSettings::TLoaded
{
    TFileState State = TFileState::Missing;
    // Unreadable or Damaged: what is wrong, in words for the user.
    std::string Problem{};
    // The settings of the file; the defaults unless it was read.
    TNotificationSettings Settings{};
};
