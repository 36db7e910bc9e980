#include "Clock.h"

std::optional<QDateTime> TClock::s_fixed;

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
    return TDateTime::FromQDateTime(s_fixed ? *s_fixed : QDateTime::currentDateTime());
}

void TClock::SetNow(const QDateTime &moment)
{
    s_fixed = moment;
}

void TClock::UseSystemClock()
{
    s_fixed.reset();
}
