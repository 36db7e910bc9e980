#pragma once

#include <chrono>
#include <optional>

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

    // The moment on a time line without time zones, where every day has 24 hours, so that the
    // rules can count across midnight, month and year ends; none when the month is not 1 to 12.
    // A day the month lacks (day 0, 29 February of a common year) or a time of day the day
    // lacks (hour 24 and above, minute 60 and above) is the first real moment after it: the
    // start of the next real day. The due, late, snooze and repeat rules all count this way.
    std::optional<std::chrono::sys_seconds> TimePoint() const;
    // The moment at a point of that time line.
    static TAlarmMoment At(std::chrono::sys_seconds point);
};
