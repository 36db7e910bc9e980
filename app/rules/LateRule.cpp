#include "LateRule.h"

#include "AlarmFields.h"

#include <chrono>

namespace {

constexpr long long LateAfterSeconds = 60;

std::optional<TAlarmMoment> momentOf(const TAlarm &alarm)
{
    return TAlarmFields::Read(alarm.Time, alarm.Date).Moment();
}

} // namespace

std::optional<long long> TLateRule::SecondsLate(const TAlarm &alarm, const TAlarmMoment &now)
{
    const std::optional<TAlarmMoment> due = momentOf(alarm);
    if (!due)
        return std::nullopt;
    const std::optional<std::chrono::sys_seconds> dueAt = due->TimePoint();
    const std::optional<std::chrono::sys_seconds> nowAt = now.TimePoint();
    if (!dueAt || !nowAt)
        return std::nullopt;
    return (*nowAt - *dueAt).count();
}

bool TLateRule::IsLate(const TAlarm &alarm, const TAlarmMoment &now)
{
    const std::optional<long long> late = SecondsLate(alarm, now);
    return late && *late > LateAfterSeconds;
}

std::string TLateRule::Caption(const TAlarm &alarm, const TAlarmMoment &now)
{
    if (!IsLate(alarm, now))
        return "Message";
    const TAlarmMoment due = *momentOf(alarm);
    return "Message - due " + TAlarmFields::TimeText(due) + " " + TAlarmFields::DateText(due);
}
