#pragma once

#include <string>

// Where the alarm list lives, decided once when the program starts: an alarm.lst beside the
// executable (a portable install) when one stands there, else $XDG_DATA_HOME/VeskClock/alarm.lst
// (~/.local/share by default; a relative XDG_DATA_HOME does not count).
class TAlarmListPlace
{
public:
    static constexpr const char *FileName = "alarm.lst";

    static std::string Path();
    // Where alarms that could not be saved are set aside when the list's folder takes no file:
    // $XDG_STATE_HOME/VeskClock/alarm.lst.unsaved (~/.local/state by default; a relative
    // XDG_STATE_HOME does not count).
    static std::string StateFolderAside();
    // The program's state folder, $XDG_STATE_HOME/VeskClock, where it keeps what it notes for
    // later (~/.local/state by default; a relative XDG_STATE_HOME does not count).
    static std::string StateFolder();
};
