#pragma once

#include <string>

// What the user has set for notifications, in $XDG_CONFIG_HOME/VeskClock/VeskClock.conf
// (~/.config when XDG_CONFIG_HOME is not set), read once at start:
//
//     [Notification]
//     Sound=false
//
// The program only reads the file, never writes it.
struct TNotificationSettings
{
    // A notification window that appears plays the desktop's alarm sound.
    bool Sound = true;

    // Where the settings live.
    static std::string Path();
    // The settings of a file. A missing, unreadable or damaged file gives the defaults, and so
    // does a Sound that is neither true nor false.
    static TNotificationSettings Read(const std::string &path);
};
