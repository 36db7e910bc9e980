#include "LateRule.h"

#include "AlarmFields.h"

#include <chrono>

namespace {

constexpr long long LateAfterSeconds = 60;

std::optional<long long> secondsSinceEpoch(const TAlarmMoment &moment)
{
    using namespace std::chrono;
    const year_month_day firstOfMonth{year{moment.Year}, month{unsigned(moment.Month)}, day{1}};
    if (!firstOfMonth.ok())
        return std::nullopt;
    const sys_days date = sys_days{firstOfMonth} + days{moment.Day - 1};
    return (date.time_since_epoch() + hours{moment.Hour} + minutes{moment.Minute} + seconds{moment.Second}) /
           seconds{1};
}

std::optional<TAlarmMoment> momentOf(const TAlarm &alarm)
{
    const TAlarmFields fields = TAlarmFields::Read(alarm.Time, alarm.Date);
    if (!fields.Complete())
        return std::nullopt;
    return TAlarmMoment{*fields.Year, *fields.Month, *fields.Day, *fields.Hour, *fields.Minute, 0};
}

} // namespace

std::optional<long long> TLateRule::SecondsLate(const TAlarm &alarm, const TAlarmMoment &now)
{
    const std::optional<TAlarmMoment> due = momentOf(alarm);
    if (!due)
        return std::nullopt;
    const std::optional<long long> dueSeconds = secondsSinceEpoch(*due);
    const std::optional<long long> nowSeconds = secondsSinceEpoch(now);
    if (!dueSeconds || !nowSeconds)
        return std::nullopt;
    return *nowSeconds - *dueSeconds;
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
