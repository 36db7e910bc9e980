#include "SnoozeRule.h"

#include "AlarmFields.h"
#include "RepeatRule.h"

#include <chrono>

TAlarmMoment TSnoozeRule::Later(const TAlarmMoment &now, int length)
{
    using namespace std::chrono;
    // The clock's moments always hold a month; a moment without one has no minute to put off from.
    const std::optional<sys_seconds> point = now.TimePoint();
    if (!point)
        return now;
    return TAlarmMoment::At(floor<minutes>(*point) + minutes{length});
}

bool TSnoozeRule::KeepsItsRow(const TAlarm &alarm)
{
    return TRepeatRule::Read(alarm.Rule, alarm.Date).has_value();
}

TAlarm TSnoozeRule::Snoozed(const TAlarm &alarm, const TAlarmMoment &now, int minutes)
{
    const TAlarmMoment later = Later(now, minutes);
    TAlarm snoozed = alarm;
    snoozed.Time = TAlarmFields::TimeText(later);
    snoozed.Date = TAlarmFields::DateText(later);
    snoozed.InUse = true;
    if (KeepsItsRow(alarm))
        snoozed.Rule = "-";
    return snoozed;
}
