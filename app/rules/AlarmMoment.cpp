#include "AlarmMoment.h"

#include <algorithm>
#include <cstdio>
#include <ctime>

namespace {

using namespace std::chrono;

// The local zone's distance from UTC at a real moment, as the C library knows it (from TZ or
// the system's zone): the one place where the alarm rules meet the time zone.
seconds offsetAt(sys_seconds real)
{
    const std::time_t time = real.time_since_epoch().count();
    std::tm local{};
    if (!localtime_r(&time, &local))
        return seconds{0};
    return seconds{local.tm_gmtoff};
}

// The zone's abbreviation at a real moment ("CET").
std::string abbreviationAt(sys_seconds real)
{
    const std::time_t time = real.time_since_epoch().count();
    std::tm local{};
    if (!localtime_r(&time, &local) || !local.tm_zone)
        return {};
    return local.tm_zone;
}

// The zone's distance from UTC at a real moment as "+hhmm".
std::string offsetNameAt(sys_seconds real)
{
    const long long offset = offsetAt(real).count() / 60;
    const long long distance = offset < 0 ? -offset : offset;
    char text[16];
    std::snprintf(text, sizeof text, "%c%02lld%02lld", offset < 0 ? '-' : '+', distance / 60, distance % 60);
    return text;
}

// A pass of a wall time that happens twice is named by its abbreviation when that tells the two
// apart, else by its offset.
std::string passNameOf(const TAlarmMoment::TRealMoments &passes, bool second)
{
    const sys_seconds pass = second ? passes.Second : passes.First;
    if (abbreviationAt(passes.First) == abbreviationAt(passes.Second))
        return offsetNameAt(pass);
    return abbreviationAt(pass);
}

// The real moment a wall time names with the local zone at the given distance from UTC, when the
// zone is at that distance then.
std::optional<sys_seconds> realWith(sys_seconds wall, seconds offset)
{
    const sys_seconds real = wall - offset;
    if (offsetAt(real) != offset)
        return std::nullopt;
    return real;
}

// A wall time the clocks skip lies between the last real moment at the offset before the gap and
// the first at the offset after it: the change of offset is found by halving that span.
sys_seconds endOfGap(sys_seconds wall, seconds before, seconds after)
{
    sys_seconds low = wall - after;
    sys_seconds high = wall - before;
    const seconds lowOffset = offsetAt(low);
    while (high - low > seconds{1}) {
        const sys_seconds middle = low + (high - low) / 2;
        (offsetAt(middle) == lowOffset ? low : high) = middle;
    }
    return high;
}

} // namespace

// Alarm fields are compared as numbers, (year, month, day, hour, minute), so a date or time the
// calendar lacks lies between two real moments: it is placed at the first real moment after it.
std::optional<sys_seconds> TAlarmMoment::TimePoint() const
{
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

TAlarmMoment TAlarmMoment::At(sys_seconds point)
{
    const sys_days day = floor<days>(point);
    const year_month_day date{day};
    const hh_mm_ss time{point - day};
    return {int(date.year()),          int(unsigned(date.month())), int(unsigned(date.day())),
            int(time.hours().count()), int(time.minutes().count()), int(time.seconds().count())};
}

// The zone's offsets a day before and a day after the wall time are those on either side of any
// change of the clocks that night; when they are the same, the clocks do not change then.
std::optional<TAlarmMoment::TRealMoments> TAlarmMoment::RealMoments() const
{
    const std::optional<sys_seconds> wall = TimePoint();
    if (!wall)
        return std::nullopt;
    const seconds before = offsetAt(*wall - days{1});
    const seconds after = offsetAt(*wall + days{1});
    if (before == after)
        return TRealMoments{*wall - before, *wall - before};
    const std::optional<sys_seconds> first = realWith(*wall, before);
    const std::optional<sys_seconds> second = realWith(*wall, after);
    if (first && second)
        return TRealMoments{std::min(*first, *second), std::max(*first, *second)};
    if (first || second) {
        const sys_seconds real = first ? *first : *second;
        return TRealMoments{real, real};
    }
    const sys_seconds real = endOfGap(*wall, before, after);
    return TRealMoments{real, real};
}

std::optional<sys_seconds> TAlarmMoment::RealPoint() const
{
    const std::optional<TRealMoments> real = RealMoments();
    if (!real)
        return std::nullopt;
    return SecondPass ? real->Second : real->First;
}

TAlarmMoment TAlarmMoment::AtReal(sys_seconds real)
{
    TAlarmMoment moment = At(real + offsetAt(real));
    const std::optional<TRealMoments> passes = moment.RealMoments();
    moment.SecondPass = passes && passes->First != passes->Second && real == passes->Second;
    return moment;
}

std::string TAlarmMoment::PassName() const
{
    const std::optional<TRealMoments> passes = RealMoments();
    if (!passes || passes->First == passes->Second)
        return {};
    return passNameOf(*passes, SecondPass);
}

// A name read back may also be the pass's offset, as written where the zone's abbreviations did
// not tell the passes apart.
TAlarmMoment TAlarmMoment::WithPassNamed(std::string_view name) const
{
    TAlarmMoment named = *this;
    if (name.empty())
        return named;
    const std::optional<TRealMoments> passes = RealMoments();
    if (!passes || passes->First == passes->Second)
        return named;
    for (const bool second : {false, true})
        if (name == passNameOf(*passes, second) ||
            name == offsetNameAt(second ? passes->Second : passes->First))
            named.SecondPass = second;
    return named;
}
