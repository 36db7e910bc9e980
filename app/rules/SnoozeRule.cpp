#include "SnoozeRule.h"

#include <chrono>

TAlarmMoment TSnoozeRule::Later(const TAlarmMoment &now, int length)
{
    using namespace std::chrono;
    // The clock's moments always hold a month; a moment without one has no minute to put off from.
    const std::optional<sys_seconds> point = now.RealPoint();
    if (!point)
        return now;
    return TAlarmMoment::AtReal(floor<minutes>(*point) + minutes{length});
}

bool TSnoozeRule::KeepsItsRow(const TAlarm &alarm)
{
    return alarm.Schedule.Repeat().has_value();
}

TAlarm TSnoozeRule::Snoozed(const TAlarm &alarm, const TAlarmMoment &now, int minutes)
{
    TAlarm snoozed = alarm;
    snoozed.Schedule =
        TAlarmSchedule::At(Later(now, minutes), KeepsItsRow(alarm) ? "-" : alarm.Schedule.Rule());
    snoozed.InUse = true;
    return snoozed;
}
