#include "DueRule.h"

#include "AlarmFields.h"

#include <algorithm>
#include <iterator>
#include <tuple>

bool TDueRule::IsDue(const TAlarm &alarm, const TAlarmMoment &now)
{
    if (!alarm.InUse)
        return false;
    const TAlarmFields fields = TAlarmFields::Read(alarm.Time, alarm.Date);
    if (!fields.Complete())
        return false;
    const auto alarmMoment =
        std::tuple(*fields.Year, *fields.Month, *fields.Day, *fields.Hour, *fields.Minute, 0);
    const auto nowMoment = std::tuple(now.Year, now.Month, now.Day, now.Hour, now.Minute, now.Second);
    return alarmMoment <= nowMoment;
}

std::vector<TAlarm> TDueRule::DueAlarms(std::span<const TAlarm> alarms, const TAlarmMoment &now)
{
    std::vector<TAlarm> due;
    std::copy_if(alarms.begin(), alarms.end(), std::back_inserter(due),
                 [&](const TAlarm &alarm) { return IsDue(alarm, now); });
    return due;
}
