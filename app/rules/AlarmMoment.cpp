#include "AlarmMoment.h"

// Alarm fields are compared as numbers, (year, month, day, hour, minute), so a date or time the
// calendar lacks lies between two real moments: it is placed at the first real moment after it.
std::optional<std::chrono::sys_seconds> TAlarmMoment::TimePoint() const
{
    using namespace std::chrono;
    if (Month < 1 || Month > 12)
        return std::nullopt;
    const year_month month = year{Year} / unsigned(Month);
    if (Day < 1)
        return sys_days{month / 1};
    if (unsigned(Day) > unsigned((month / last).day()))
        return sys_days{(month + months{1}) / 1};
    const sys_days day{month / unsigned(Day)};
    if (Hour > 23 || Minute > 59)
        return day + days{1};
    return day + hours{Hour} + minutes{Minute} + seconds{Second};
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
