#pragma once

#include "Alarm.h"
#include "AlarmMoment.h"

#include <optional>
#include <string>

// Whether an alarm fired late (the program was not running when it was due, or the machine was
// asleep), and the caption its notification window shows for it.
class TLateRule
{
public:
    // Seconds from the alarm's own moment (its date and hh:mm, second 0) to now; nothing for an
    // alarm whose time or date holds no numbers or no month. A day or time the calendar lacks
    // counts from the next real day's start, when the due check lets it pass.
    static std::optional<long long> SecondsLate(const TAlarm &alarm, const TAlarmMoment &now);
    // More than a minute after the alarm's moment.
    static bool IsLate(const TAlarm &alarm, const TAlarmMoment &now);
    // "Message", or for a late alarm "Message - due hh:mm dd.mm.yyyy" naming its moment.
    static std::string Caption(const TAlarm &alarm, const TAlarmMoment &now);
};
