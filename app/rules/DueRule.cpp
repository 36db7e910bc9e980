/*
 * Compares an alarm's real moment with the real moment of now, so clock changes are settled before
 * any comparison. The due check picks the alarms to ring, and firing then turns each into the
 * record that replaces it, either moved on by its rule or switched off. The functions change
 * nothing they are given and keep no state.
 */
#include "DueRule.h"

#include "LateRule.h"

#include <algorithm>
#include <iterator>

std::optional<std::chrono::sys_seconds> TDueRule::RingsAt(const TAlarm &alarm)
{
    return alarm.Schedule.RealPoint();
}

bool TDueRule::IsDue(const TAlarm &alarm, const TAlarmMoment &now, const TKnown &known)
{
    // Comes before the snooze, so an alarm switched off is not due even when its snooze ran out.
    if (!alarm.InUse)
        return false;
    const std::optional<std::chrono::sys_seconds> due = RingsAt(alarm);
    // If now has no real point, the comparison with the empty optional is false, and the snooze
    // alone decides.
    return known.SnoozeRanOut || (due && *due <= now.RealPoint());
}

bool TDueRule::IsDue(const TAlarm &alarm, const TAlarmMoment &now)
{
    return IsDue(alarm, now, TKnown{});
}

std::vector<TAlarm> TDueRule::DueAlarms(std::span<const TAlarm> alarms, const TAlarmMoment &now,
                                        const TKnowledge &knowledge)
{
    std::vector<TAlarm> due;
    std::copy_if(alarms.begin(), alarms.end(), std::back_inserter(due), [&](const TAlarm &alarm) {
        // Calling an empty std::function throws, so it is tested first.
        return IsDue(alarm, now, knowledge ? knowledge(alarm) : TKnown{});
    });
    return due;
}

TAlarm TDueRule::Fired(const TAlarm &alarm, const TAlarmMoment &now)
{
    TAlarm fired = alarm;
    // Off until a next ring is found, so both early returns hand back a switched-off alarm with
    // its old date.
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
    const std::optional<std::chrono::sys_seconds> due = RingsAt(alarm);
    const std::optional<std::chrono::sys_seconds> nowAt = now.RealPoint();
    if (!due || !nowAt)
        return std::nullopt;
    // The difference is negative for an alarm still to come, which passes too. At 59 seconds the
    // alarm's own moment still counts, at 60 its rule takes over.
    if (*nowAt - *due < TLateRule::OnTime)
        return TAlarmMoment::AtReal(*due);
    if (!alarm.Schedule.Repeat())
        return std::nullopt;
    // Moment can be read unchecked here: due has a value only when the alarm has a moment.
    const std::optional<TAlarmMoment> next = alarm.Schedule.Repeat()->After(*alarm.Schedule.Moment(), now);
    if (!next)
        return std::nullopt;
    return TAlarmMoment::AtReal(*next->RealPoint());
}
