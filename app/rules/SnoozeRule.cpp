#include "SnoozeRule.h"

#include "AlarmFields.h"

#include <chrono>

TAlarmMoment TSnoozeRule::Later(const TAlarmMoment &now)
{
    using namespace std::chrono;
    const year_month_day today{year{now.Year}, month{unsigned(now.Month)}, day{unsigned(now.Day)}};
    const sys_time<minutes> later = sys_days{today} + hours{now.Hour} + minutes{now.Minute + Minutes};
    const sys_days laterDay = floor<days>(later);
    const year_month_day date{laterDay};
    const hh_mm_ss time{later - laterDay};
    return {int(date.year()),          int(unsigned(date.month())), int(unsigned(date.day())),
            int(time.hours().count()), int(time.minutes().count()), 0};
}

TAlarm TSnoozeRule::Snoozed(const TAlarm &alarm, const TAlarmMoment &now)
{
    const TAlarmMoment later = Later(now);
    TAlarm snoozed = alarm;
    snoozed.Time = TAlarmFields::TimeText(later);
    snoozed.Date = TAlarmFields::DateText(later);
    snoozed.InUse = true;
    return snoozed;
}
