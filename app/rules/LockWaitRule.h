#pragma once

#include "Alarm.h"
#include "AlarmMoment.h"

#include <chrono>

// How long the alarms wait for the alarm list's lock, which another program over the same list
// holds while it changes the list, or keeps while it is stopped (Ctrl+Z, a debugger).
class TLockWaitRule
{
public:
    // The interface thread waits no longer: a change that cannot have the lock in this time is
    // kept and saved at a later check.
    static constexpr std::chrono::milliseconds Patience{100};
    // Whether the due alarm rings at now even without the lock or a fresh read of the list: once
    // it is late (TLateRule), its minute over, it waits no longer, since a missed alarm is worse
    // than one rung twice.
    static bool RingsWithoutLock(const TAlarm &alarm, const TAlarmMoment &now);
};
