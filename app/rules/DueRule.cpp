#include "DueRule.h"

#include "LateRule.h"

#include <algorithm>
#include <iterator>

bool TDueRule::IsDue(const TAlarm &alarm, const TAlarmMoment &now, bool snoozeRanOut)
{
    if (!alarm.InUse)
        return false;
    const std::optional<std::chrono::sys_seconds> &due = alarm.Schedule.Point();
    return snoozeRanOut || (due && *due <= now.TimePoint());
}

std::vector<TAlarm> TDueRule::DueAlarms(std::span<const TAlarm> alarms, const TAlarmMoment &now,
                                        const TSnoozeRanOut &snoozeRanOut)
{
    std::vector<TAlarm> due;
    std::copy_if(alarms.begin(), alarms.end(), std::back_inserter(due),
                 [&](const TAlarm &alarm) { return IsDue(alarm, now, snoozeRanOut && snoozeRanOut(alarm)); });
    return due;
}

TAlarm TDueRule::Fired(const TAlarm &alarm, const TAlarmMoment &now)
{
    TAlarm fired = alarm;
    fired.InUse = false;
    const std::optional<TRepeatRule> &rule = alarm.Schedule.Repeat();
    const std::optional<TAlarmMoment> &moment = alarm.Schedule.Moment();
    if (!rule || !moment)
        return fired;
    const std::optional<TAlarmMoment> next = rule->After(*moment, now);
    if (!next)
        return fired;
    fired.Schedule = TAlarmSchedule::At(*next, alarm.Schedule.Rule());
    fired.InUse = true;
    return fired;
}

// An alarm of the current minute, such as a new one the editor fills with now, is still to come:
// it rings at the next check. Once its minute is over it is late, and only its rule rings it again.
std::optional<TAlarmMoment> TDueRule::NextRing(const TAlarm &alarm, const TAlarmMoment &now)
{
    const TAlarmSchedule &schedule = alarm.Schedule;
    if (!schedule.Point() || !now.TimePoint())
        return std::nullopt;
    if (!TLateRule::IsLate(alarm, now))
        return TAlarmMoment::At(*schedule.Point());
    if (!schedule.Repeat())
        return std::nullopt;
    return schedule.Repeat()->After(*schedule.Moment(), now);
}
