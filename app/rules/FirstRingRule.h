#pragma once

#include "Alarm.h"
#include "AlarmMoment.h"

// Where a repeating alarm starts when it is saved or switched back on: never in the past. Whoever
// asks for "weekdays at 07:00" at 09:20 means the next 07:00, not a late ring now.
class TFirstRingRule
{
public:
    // The alarm as it is stored when saved or switched on at now. A repeating alarm goes to its
    // first ring at or after now: its own moment while its minute is not over (TLateRule), else
    // its rule's first occurrence after now; its date (and, for steps of minutes and hours, its
    // time) become that ring's, so its row shows the day it rings, and named days move it to the
    // first of them (TRepeatRule::FirstRing). A one-shot alarm, one whose time or date holds no
    // numbers and one whose rule has no occurrence left stay as they are.
    static TAlarm From(const TAlarm &alarm, const TAlarmMoment &now);
};
