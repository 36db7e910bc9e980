#pragma once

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
};
