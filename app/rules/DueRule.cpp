#include "DueRule.h"

#include "AlarmFields.h"
#include "RepeatRule.h"

#include <algorithm>
#include <iterator>

namespace {

std::optional<std::chrono::sys_seconds> pointOf(const TAlarm &alarm)
{
    const std::optional<TAlarmMoment> moment = TAlarmFields::Read(alarm.Time, alarm.Date).Moment();
    return moment ? moment->TimePoint() : std::nullopt;
}

} // namespace

bool TDueRule::IsDue(const TAlarm &alarm, const TAlarmMoment &now)
{
    if (!alarm.InUse)
        return false;
    const std::optional<std::chrono::sys_seconds> due = pointOf(alarm);
    return due && *due <= now.TimePoint();
}

std::vector<TAlarm> TDueRule::DueAlarms(std::span<const TAlarm> alarms, const TAlarmMoment &now)
{
    std::vector<TAlarm> due;
    std::copy_if(alarms.begin(), alarms.end(), std::back_inserter(due),
                 [&](const TAlarm &alarm) { return IsDue(alarm, now); });
    return due;
}

TAlarm TDueRule::Fired(const TAlarm &alarm, const TAlarmMoment &now)
{
    TAlarm fired = alarm;
    fired.InUse = false;
    const std::optional<TRepeatRule> rule = TRepeatRule::Read(alarm.Rule, alarm.Date);
    const std::optional<TAlarmMoment> moment = TAlarmFields::Read(alarm.Time, alarm.Date).Moment();
    if (!rule || !moment)
        return fired;
    const std::optional<TAlarmMoment> next = rule->After(*moment, now);
    if (!next)
        return fired;
    fired.Time = TAlarmFields::TimeText(*next);
    fired.Date = TAlarmFields::DateText(*next);
    fired.InUse = true;
    return fired;
}

std::optional<TAlarmMoment> TDueRule::NextRing(const TAlarm &alarm, const TAlarmMoment &now)
{
    const std::optional<std::chrono::sys_seconds> due = pointOf(alarm);
    if (!due)
        return std::nullopt;
    // An alarm of the current minute, such as a new one the editor fills with now, is still to
    // come: it rings at the next check.
    const std::optional<std::chrono::sys_seconds> nowAt = now.TimePoint();
    if (nowAt && *due >= std::chrono::floor<std::chrono::minutes>(*nowAt))
        return TAlarmMoment::At(*due);
    const std::optional<TRepeatRule> rule = TRepeatRule::Read(alarm.Rule, alarm.Date);
    if (!rule)
        return std::nullopt;
    return rule->After(*TAlarmFields::Read(alarm.Time, alarm.Date).Moment(), now);
}
