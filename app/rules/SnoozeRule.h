#pragma once

#include "Alarm.h"
#include "AlarmMoment.h"

// Putting off an alarm that has just rung, so that it rings again a few minutes later.
class TSnoozeRule
{
public:
    // How long a snooze lasts unless the user chose otherwise, and the range they may choose in.
    static constexpr int DefaultMinutes = 5;
    static constexpr int LeastMinutes = 1;
    static constexpr int MostMinutes = 60;

    // The minute the given minutes of real time after now, its seconds dropped, as the clock will
    // show it (across a change of the clocks too); the calendar carries it over midnight, month
    // and year ends and 29 February of a leap year.
    static TAlarmMoment Later(const TAlarmMoment &now, int minutes);
    // Whether the alarm's own row stays as its firing left it when it is put off: a repeating
    // alarm's row waits for its next occurrence, and a one-shot copy rings the minutes later.
    static bool KeepsItsRow(const TAlarm &alarm);
    // The alarm put off from now: its time and date moved to Later(now, minutes) and switched on;
    // its id, message and path stay as they were, and so does its rule unless it KeepsItsRow: the
    // copy then rings once, rule "-".
    static TAlarm Snoozed(const TAlarm &alarm, const TAlarmMoment &now, int minutes);
};
