/*
 * Turns the current TClock time into a TAlarmMoment, field by field.
 */
#include "AlarmClock.h"

#include "Clock.h"

TAlarmMoment TAlarmClock::Now()
{
    const TDateTime now = TClock::Now();
    return {now.Year, now.Month, now.Day, now.Hour, now.Minute, now.Second};
}
