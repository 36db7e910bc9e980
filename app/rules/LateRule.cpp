/*
 * Measures lateness as real time between the alarm's moment and now, and builds the notification
 * caption on that one figure.
 */
#include "LateRule.h"

std::optional<std::chrono::seconds> TLateRule::Lateness(const TAlarm &alarm, const TAlarmMoment &now)
{
    const std::optional<std::chrono::sys_seconds> nowAt = now.RealPoint();
    const std::optional<std::chrono::sys_seconds> due = alarm.Schedule.RealPoint();
    if (!due || !nowAt)
        return std::nullopt;
    // Negative while the alarm is still to come, which IsLate counts as not late.
    return *nowAt - *due;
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
    // Being late implies a real point and so a moment, which is why Moment is read without a
    // check.
    return "due " + TAlarmFields::TimeTextNamingPass(*alarm.Schedule.Moment()) + " " +
           TAlarmFields::DateText(*alarm.Schedule.Moment());
}

std::string TLateRule::Caption(const TAlarm &alarm, const TAlarmMoment &now)
{
    const std::optional<std::string> due = Due(alarm, now);
    return due ? "Message - " + *due : "Message";
}
