/*
 * Lets a due alarm ring without the lock once TLateRule calls it late.
 */
#include "LockWaitRule.h"

#include "LateRule.h"

bool TLockWaitRule::RingsWithoutLock(const TAlarm &alarm, const TAlarmMoment &now)
{
    return TLateRule::IsLate(alarm, now);
}
