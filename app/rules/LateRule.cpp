#include "LateRule.h"

std::optional<std::chrono::seconds> TLateRule::Lateness(const TAlarm &alarm, const TAlarmMoment &now)
{
    const std::optional<std::chrono::sys_seconds> &due = alarm.Schedule.Point();
    const std::optional<std::chrono::sys_seconds> nowAt = now.TimePoint();
    if (!due || !nowAt)
        return std::nullopt;
    return *nowAt - *due;
}

bool TLateRule::IsLate(const TAlarm &alarm, const TAlarmMoment &now)
{
    const std::optional<std::chrono::seconds> late = Lateness(alarm, now);
    return late && *late >= OnTime;
}

std::string TLateRule::Caption(const TAlarm &alarm, const TAlarmMoment &now)
{
    if (!IsLate(alarm, now))
        return "Message";
    return "Message - due " + TAlarmFields::TimeText(*alarm.Schedule.Moment()) + " " +
           TAlarmFields::DateText(*alarm.Schedule.Moment());
}
