#include "AlarmMoment.h"

std::optional<std::chrono::sys_seconds> TAlarmMoment::TimePoint() const
{
    using namespace std::chrono;
    const year_month_day firstOfMonth{year{Year}, month{unsigned(Month)}, day{1}};
    if (!firstOfMonth.ok())
        return std::nullopt;
    return sys_days{firstOfMonth} + days{Day - 1} + hours{Hour} + minutes{Minute} + seconds{Second};
}

TAlarmMoment TAlarmMoment::At(std::chrono::sys_seconds point)
{
    using namespace std::chrono;
    const sys_days day = floor<days>(point);
    const year_month_day date{day};
    const hh_mm_ss time{point - day};
    return {int(date.year()),          int(unsigned(date.month())), int(unsigned(date.day())),
            int(time.hours().count()), int(time.minutes().count()), int(time.seconds().count())};
}
