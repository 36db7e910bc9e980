#pragma once

#include "RingController.h"
#include "SnoozeRule.h"

#include <string>

// What the user has set for notifications and for the start at login, in
// $XDG_CONFIG_HOME/VeskClock/VeskClock.conf (~/.config when XDG_CONFIG_HOME is not set), read
// once at start:
//
//     StartAtLogin=false
//     [Notification]
//     Sound=true
//     RingMinutes=5
//     SnoozeMinutes=10
//
// The program only reads the file, never writes it.
struct TNotificationSettings
{
    // A notification window that appears plays the desktop's alarm sound.
    bool Sound = true;
    // How long the sound rings on while a notification is unanswered, 0 to 60; 0 plays it once.
    int RingMinutes = TRingController::DefaultMinutes;
    // How long Snooze puts an alarm off, 1 to 60.
    int SnoozeMinutes = TSnoozeRule::DefaultMinutes;
    // While an alarm is on, the next login starts the clock (TLoginStart). The key stands before
    // any group (or under [General]).
    bool StartAtLogin = true;

    // Where the settings live.
    static std::string Path();
    // The settings of a file. A missing, unreadable or damaged file gives the defaults, and so
    // does a Sound or StartAtLogin that is neither true nor false, or a number of minutes that is
    // not a whole number in its range.
    static TNotificationSettings Read(const std::string &path);
};
