#pragma once

#include <QDateTime>
#include <chrono>
#include <optional>

// A local date and time broken into its parts.
struct TDateTime
{
    int Year = 0;
    int Month = 0;
    int Day = 0;
    int Hour = 0;
    int Minute = 0;
    int Second = 0;
    int MSec = 0;
    int DayOfWeek = 0; // 1 = Sunday to 7 = Saturday

    static TDateTime FromQDateTime(const QDateTime &moment);
    friend bool operator==(const TDateTime &, const TDateTime &) = default;
};

// The program's one source of the current time. It reads the local system clock, unless a test
// has set a time.
class TClock
{
public:
    static TDateTime Now();
    // The same moment as a point in time, which tells the two passes of the hour the clocks go
    // back through apart.
    static QDateTime Current();
    static void SetNow(const QDateTime &moment);
    // Time passed since some moment of the system's start, on a clock that no change of the
    // local time moves (a clock set, a change to or from summer time), unless a test has set it.
    static std::chrono::milliseconds Elapsed();
    static void SetElapsed(std::chrono::milliseconds elapsed);
    static void UseSystemClock();

private:
    static std::optional<QDateTime> s_fixed;
    static std::optional<std::chrono::milliseconds> s_fixedElapsed;
};
