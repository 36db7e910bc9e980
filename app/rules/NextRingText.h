#pragma once

#include "Alarm.h"
#include "AlarmMoment.h"

#include <string>

// The editor's line under the rule: when the alarm as entered would ring next, were it saved
// switched on now.
class TNextRingText
{
public:
    // "Next: We 16.12.2026 07:30, in 22 h 25 min" (Ring; "Next: Su 31.10.2027 02:10 CET, ..."
    // for a wall time that happens twice: the pass that rings), for a repeating alarm its first ring from now
    // (TFirstRingRule); "Next: now: 07:00 today has passed" for a one-shot moment whose minute
    // is over, since the due check rings it at once as a late alarm (the date instead of "today"
    // for another day); "Never" when nothing is left to ring; an
    // empty line for a time, date or rule the editor refuses (TAlarmCheck): such an entry is
    // never saved, and a ring worked out from it (25:00 as an hour of the next day) never comes.
    static std::string Of(const TAlarm &alarm, const TAlarmMoment &now);
    // "Mo 21.12.2026 07:00, in 2 d 21 h": a ring and how long from now until it (TimeUntil).
    static std::string Ring(const TAlarmMoment &ring, const TAlarmMoment &now);
    // "in 2 d 3 h 5 min", rounded up to the minute: the real time from now to the moment; "now"
    // for a moment not after now.
    static std::string TimeUntil(const TAlarmMoment &now, const TAlarmMoment &moment);
};
