#include "AlarmClock.h"

#include "Clock.h"

// Read as a real moment, so that the hour the clocks go back through is known as its first or
// second pass.
TAlarmMoment TAlarmClock::Now()
{
    return TAlarmMoment::AtReal(
        std::chrono::sys_seconds{std::chrono::seconds{TClock::Current().toSecsSinceEpoch()}});
}
