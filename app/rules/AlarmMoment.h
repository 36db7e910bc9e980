#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

// A local date and time as the alarm rules compare them: calendar day and time of day to the
// second.
struct TAlarmMoment
{
    int Year = 0;
    int Month = 0;
    int Day = 0;
    int Hour = 0;
    int Minute = 0;
    int Second = 0;
    // The wall time happens twice (the night the clocks go back) and this is its second pass.
    // Only the running clock knows it: the list file keeps the wall time alone.
    bool SecondPass = false;

    // The real moments a local wall time names: the same one twice, unless the wall time happens
    // twice (the night the clocks go back), when First is its first pass and Second its second.
    struct TRealMoments
    {
        std::chrono::sys_seconds First;
        std::chrono::sys_seconds Second;
    };

    // The moment on a time line without time zones, where every day has 24 hours, so that the
    // rules can count days, weeks, months and years on the wall clock; none when the month is not
    // 1 to 12. A day the month lacks (day 0, 29 February of a common year) or a time of day the
    // day lacks (hour 24 and above, minute 60 and above) is the first moment after it on that
    // line: the start of the next real day.
    std::optional<std::chrono::sys_seconds> TimePoint() const;
    // The moment at a point of that time line.
    static TAlarmMoment At(std::chrono::sys_seconds point);

    // The real moments (UTC) the moment's wall time names in the local time zone, after
    // TimePoint has put a day or time the calendar lacks in its place. A wall time the clocks
    // skip (they go forward past it) names the first real moment after the gap, the minute the
    // clocks show then; none when the month is not 1 to 12.
    std::optional<TRealMoments> RealMoments() const;
    // The one real moment this is: the first pass of a wall time that happens twice, or the
    // second when SecondPass.
    std::optional<std::chrono::sys_seconds> RealPoint() const;
    // The local wall time of a real moment, to the second.
    static TAlarmMoment AtReal(std::chrono::sys_seconds real);

    // The name of the pass this moment is (SecondPass) when its wall time happens twice: the
    // zone's abbreviation then ("CET"), or its distance from UTC ("+0300") where both passes share
    // one abbreviation; empty for a wall time that happens once or not at all.
    std::string PassName() const;
    // The moment with the pass a name gives it (PassName, either spelling); as it is when its wall
    // time happens once or the name names neither pass.
    TAlarmMoment WithPassNamed(std::string_view name) const;
};
