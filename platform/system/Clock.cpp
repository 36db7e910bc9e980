/*
 * Supplies the current date and time and a steady elapsed time, each replaceable by a fixed value.
 * The two overrides are independent static state: after SetNow alone, Elapsed keeps running.
 * UseSystemClock clears both.
 */
#include "Clock.h"

std::optional<QDateTime> TClock::s_fixed;
std::optional<std::chrono::milliseconds> TClock::s_fixedElapsed;

// The weekday is shifted to start at Sunday: Qt's 7 gives 7 % 7 + 1 = 1, and its 1 for Monday
// gives 2.
TDateTime TDateTime::FromQDateTime(const QDateTime &moment)
{
    const QDate date = moment.date();
    const QTime time = moment.time();
    // Qt counts Monday as 1 and Sunday as 7.
    return {date.year(),   date.month(),  date.day(),  time.hour(),
            time.minute(), time.second(), time.msec(), date.dayOfWeek() % 7 + 1};
}

TDateTime TClock::Now()
{
    return TDateTime::FromQDateTime(Current());
}

QDateTime TClock::Current()
{
    return s_fixed ? *s_fixed : QDateTime::currentDateTime();
}

void TClock::SetNow(const QDateTime &moment)
{
    s_fixed = moment;
}

std::chrono::milliseconds TClock::Elapsed()
{
    if (s_fixedElapsed)
        return *s_fixedElapsed;
    return std::chrono::duration_cast<std::chrono::milliseconds>(
        std::chrono::steady_clock::now().time_since_epoch());
}

void TClock::SetElapsed(std::chrono::milliseconds elapsed)
{
    s_fixedElapsed = elapsed;
}

void TClock::UseSystemClock()
{
    s_fixed.reset();
    s_fixedElapsed.reset();
}
