#pragma once

#include "AlarmSchedule.h"

#include <cstdint>
#include <string>

// One alarm, the same value wherever it goes: into a row of the options window, out of the
// editor, through the due check and into alarm.lst. The strings are Windows-1251 bytes.
struct TAlarm
{
    // Tells the alarm apart from the others while the program runs, however rows above it come
    // and go; 0 for an alarm not (yet) in the list. The list file does not keep it.
    std::uint32_t Id = 0;
    // Its time, date and rule, and the moment and repeat rule they name; "-" the rule of an
    // alarm that rings once.
    TAlarmSchedule Schedule{};
    // The message; line breaks as CR LF.
    std::string Text{};
    // The program or document to open when the alarm is due; empty for none.
    std::string Execute{};
    // The alarm is enabled.
    bool InUse = false;

    bool operator==(const TAlarm &) const = default;
};
