#pragma once

#include "Alarm.h"
#include "AlarmMoment.h"

#include <functional>
#include <optional>
#include <span>
#include <vector>

// When an alarm's moment has come, and what its firing leaves of it.
class TDueRule
{
public:
    // Whether an alarm, put off by Snooze, has waited its minutes of real time.
    using TSnoozeRanOut = std::function<bool(const TAlarm &alarm)>;

    // Whether an enabled alarm is due: its moment is at or before now, its seconds counting as 0,
    // or its snooze ran out in real time (which a clock set back does not hold up). A time the
    // day lacks (hour 25) is due once the next real day comes (TAlarmMoment::TimePoint). An
    // alarm whose time or date holds no numbers, whose month is not 1 to 12 or whose day the
    // calendar lacks (day 0, 29 February of a common year) is due only by its snooze.
    static bool IsDue(const TAlarm &alarm, const TAlarmMoment &now, bool snoozeRanOut = false);
    // The alarms due at one moment, in list order.
    static std::vector<TAlarm> DueAlarms(std::span<const TAlarm> alarms, const TAlarmMoment &now,
                                         const TSnoozeRanOut &snoozeRanOut = {});
    // The alarm after it fired at now: a repeating one moved to its rule's first occurrence
    // strictly after now and kept on, so missed occurrences are not rung again; any other, or
    // one whose rule has no occurrence left, switched off on its own date and time.
    static TAlarm Fired(const TAlarm &alarm, const TAlarmMoment &now);
    // The moment an alarm rings next, as seen from now: its own moment while that is to come
    // (it is not yet late, TLateRule), else its rule's next occurrence after now; nothing for a
    // one-shot alarm whose moment has passed and for a rule with no occurrence left.
    static std::optional<TAlarmMoment> NextRing(const TAlarm &alarm, const TAlarmMoment &now);
};
