#pragma once

#include "Alarm.h"
#include "AlarmMoment.h"

#include <chrono>
#include <optional>
#include <string>

// Whether an alarm rings late (the program was not running when it was due, the machine was
// asleep, the list's lock held it back), and the caption its notification window shows for it.
class TLateRule
{
public:
    // An alarm rings on time within its own minute; from the next minute on it is late.
    static constexpr std::chrono::seconds OnTime{60};

    // The real time from the alarm's own moment (its date and hh:mm, second 0, in the local zone)
    // to now; nothing for an alarm whose time or date holds no numbers or whose day the calendar
    // lacks. A time of day the day lacks counts from the next real day's start, when the due check
    // lets it pass; a wall time that happens twice from the pass it names (TAlarmSchedule::Moment).
    static std::optional<std::chrono::seconds> Lateness(const TAlarm &alarm, const TAlarmMoment &now);
    // At least OnTime after the alarm's moment: its minute is over.
    static bool IsLate(const TAlarm &alarm, const TAlarmMoment &now);
    // For a late alarm "due hh:mm dd.mm.yyyy" naming its moment (with its pass, "due 02:10 CET
    // 31.10.2027", where the wall time happens twice); nothing for one on time.
    static std::optional<std::string> Due(const TAlarm &alarm, const TAlarmMoment &now);
    // "Message", or for a late alarm "Message - " and what Due says.
    static std::string Caption(const TAlarm &alarm, const TAlarmMoment &now);
};
