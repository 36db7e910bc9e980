#pragma once

#include "Alarm.h"
#include "AlarmMoment.h"

#include <chrono>
#include <functional>
#include <optional>
#include <span>
#include <vector>

// When an alarm's moment has come, and what its firing leaves of it.
class TDueRule
{
public:
    // What the running clock holds of an alarm beyond its record.
    struct TKnown
    {
        // Put off by Snooze, it has waited its minutes of real time.
        bool SnoozeRanOut = false;
    };
    using TKnowledge = std::function<TKnown(const TAlarm &alarm)>;

    // The real moment an alarm's date and time name (TAlarmSchedule::RealPoint): a wall time the
    // clocks skip rings at the first minute after the gap; one that happens twice rings once, at
    // the pass its time text names, else at its first. None for an alarm whose time or date holds
    // no numbers, whose month is not 1 to 12, whose day the calendar lacks or whose rule ends
    // before its first ring.
    static std::optional<std::chrono::sys_seconds> RingsAt(const TAlarm &alarm);
    // Whether an enabled alarm is due: the real moment it rings at (RingsAt) is at or before now,
    // its seconds counting as 0, or its snooze ran out in real time (which a clock set back does
    // not hold up). A time the day lacks (hour 25) is due once the next real day comes
    // (TAlarmMoment::TimePoint). An alarm RingsAt finds no moment for is due only by its snooze.
    static bool IsDue(const TAlarm &alarm, const TAlarmMoment &now, const TKnown &known);
    // The same for an alarm the clock holds nothing of.
    static bool IsDue(const TAlarm &alarm, const TAlarmMoment &now);
    // The alarms due at one moment, in list order.
    static std::vector<TAlarm> DueAlarms(std::span<const TAlarm> alarms, const TAlarmMoment &now,
                                         const TKnowledge &knowledge = {});
    // The alarm after it fired at now: a repeating one moved to its rule's first occurrence
    // strictly after now and kept on, so missed occurrences are not rung again (steps of minutes
    // and hours counted from the real moment it was due); any other, or one whose rule has no
    // occurrence left, switched off on its own date and time.
    static TAlarm Fired(const TAlarm &alarm, const TAlarmMoment &now);
    // The moment an alarm rings next, as seen from now, on the clock as it will show then: its
    // own moment (RingsAt) while that is to come (it is not yet late, TLateRule), else its rule's
    // next occurrence after now; nothing for a one-shot alarm whose moment has passed and for a
    // rule with no occurrence left.
    static std::optional<TAlarmMoment> NextRing(const TAlarm &alarm, const TAlarmMoment &now);
};
