#pragma once

#include "Alarm.h"
#include "AlarmMoment.h"

#include <span>
#include <vector>

// When an alarm's moment has come.
class TDueRule
{
public:
    // Whether an enabled alarm's moment is at or before now. Dates compare as (year, month, day)
    // and times of day as (hour, minute, 0) against (hour, minute, second), so a date the
    // calendar lacks (day 0, 29 February of a common year) is due once the next real day comes.
    // An alarm whose time or date holds no numbers is never due.
    static bool IsDue(const TAlarm &alarm, const TAlarmMoment &now);
    // The alarms due at one moment, in list order.
    static std::vector<TAlarm> DueAlarms(std::span<const TAlarm> alarms, const TAlarmMoment &now);
};
