/*
 * Moves a repeating alarm to its first ring that is not late and hands back other alarms
 * unchanged.
 */
#include "FirstRingRule.h"

#include "LateRule.h"

#include <optional>

TAlarm TFirstRingRule::From(const TAlarm &alarm, const TAlarmMoment &now)
{
    const std::optional<TRepeatRule> &rule = alarm.Schedule.Repeat();
    const std::optional<TAlarmMoment> &moment = alarm.Schedule.Moment();
    // Point is asked for as well, since a moment such as 31.04.2027 has its numbers but never
    // comes.
    if (!rule || !moment || !alarm.Schedule.Point())
        return alarm;
    const std::optional<TAlarmMoment> first =
        TLateRule::IsLate(alarm, now) ? rule->After(*moment, now) : moment;
    if (!first)
        return alarm;
    TAlarm moved = alarm;
    moved.Schedule = TAlarmSchedule::At(*first, alarm.Schedule.Rule());
    return moved;
}
