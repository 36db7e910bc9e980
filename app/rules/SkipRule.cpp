/*
 * Finds the alarm's next ring, then asks its repeat rule for the one after and returns a copy
 * moved there.
 */
#include "SkipRule.h"

#include "FirstRingRule.h"
#include "LateRule.h"

std::optional<TAlarm> TSkipRule::Skipped(const TAlarm &alarm, const TAlarmMoment &now)
{
    if (!alarm.InUse)
        return std::nullopt;
    const TAlarm next = TFirstRingRule::From(alarm, now);
    const std::optional<TRepeatRule> &rule = next.Schedule.Repeat();
    const std::optional<TAlarmMoment> &moment = next.Schedule.Moment();
    if (!rule || !moment || TLateRule::IsLate(next, now))
        return std::nullopt;
    const std::optional<TAlarmMoment> following = rule->After(*moment, *moment);
    if (!following)
        return std::nullopt;
    TAlarm skipped = next;
    // The rule's text goes along with the new moment, so the moved alarm still repeats.
    skipped.Schedule = TAlarmSchedule::At(*following, next.Schedule.Rule());
    return skipped;
}
