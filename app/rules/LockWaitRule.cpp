#include "LockWaitRule.h"

#include "AlarmFields.h"

bool TLockWaitRule::RingsWithoutLock(const TAlarm &alarm, const TAlarmMoment &now)
{
    const TAlarmFields fields = TAlarmFields::Read(alarm.Time, alarm.Date);
    if (!fields.Complete())
        return false;
    const TAlarmMoment due{*fields.Year, *fields.Month, *fields.Day, *fields.Hour, *fields.Minute, 0};
    const auto dueAt = due.TimePoint();
    const auto nowAt = now.TimePoint();
    return dueAt && nowAt && *nowAt - *dueAt >= Grace;
}
