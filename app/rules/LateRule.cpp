#include "LateRule.h"

// A wall time that happens twice rang at the pass that had come last: an alarm held for its
// second pass is not late at it.
std::optional<std::chrono::seconds> TLateRule::Lateness(const TAlarm &alarm, const TAlarmMoment &now)
{
    const std::optional<std::chrono::sys_seconds> nowAt = now.RealPoint();
    if (!alarm.Schedule.Point() || !nowAt)
        return std::nullopt;
    return *nowAt - alarm.Schedule.Moment()->RealMoments()->LastBy(*nowAt);
}

bool TLateRule::IsLate(const TAlarm &alarm, const TAlarmMoment &now)
{
    const std::optional<std::chrono::seconds> late = Lateness(alarm, now);
    return late && *late >= OnTime;
}

std::optional<std::string> TLateRule::Due(const TAlarm &alarm, const TAlarmMoment &now)
{
    if (!IsLate(alarm, now))
        return std::nullopt;
    return "due " + TAlarmFields::TimeText(*alarm.Schedule.Moment()) + " " +
           TAlarmFields::DateText(*alarm.Schedule.Moment());
}

std::string TLateRule::Caption(const TAlarm &alarm, const TAlarmMoment &now)
{
    const std::optional<std::string> due = Due(alarm, now);
    return due ? "Message - " + *due : "Message";
}
