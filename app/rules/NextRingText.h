#pragma once

#include "Alarm.h"
#include "AlarmMoment.h"

#include <string>

// The editor's line under the rule: when the alarm as entered would ring next, were it saved
// switched on now.
class TNextRingText
{
public:
    // "Next: We 16.12.2026 07:30"; "Next: now, late" for a moment whose minute is over, since
    // the due check rings it at once as a late alarm; "Never" when nothing is left to ring; an
    // empty line for a rule that cannot be read.
    static std::string Of(const TAlarm &alarm, const TAlarmMoment &now);
};
