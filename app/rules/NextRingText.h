#pragma once

#include "Alarm.h"
#include "AlarmMoment.h"

#include <string>

// The editor's line under the rule: when the alarm as entered would ring next, were it saved
// switched on now.
class TNextRingText
{
public:
    // "Next: We 16.12.2026 07:30" ("Next: Su 31.10.2027 02:10 CET" for a wall time that happens
    // twice: the pass that rings), for a repeating alarm its first ring from now
    // (TFirstRingRule); "Next: now: 07:00 today has passed" for a one-shot moment whose minute
    // is over, since the due check rings it at once as a late alarm (the date instead of "today"
    // for another day); "Never" when nothing is left to ring; an
    // empty line for a time, date or rule the editor refuses (TAlarmCheck): such an entry is
    // never saved, and a ring worked out from it (25:00 as an hour of the next day) never comes.
    static std::string Of(const TAlarm &alarm, const TAlarmMoment &now);
};
