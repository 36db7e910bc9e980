#pragma once

#include "Alarm.h"
#include "AlarmMoment.h"

#include <optional>

// Skipping the next ring of a repeating alarm, a holiday, without switching it off: the alarm
// moves on to the ring after it, so nothing else needs to be kept.
class TSkipRule
{
public:
    // The alarm moved to the ring after its next one as seen from now (its first ring from now,
    // TFirstRingRule), its date and time becoming that ring's; skipped again, it skips one more.
    // Nothing for an alarm that is off or does not repeat, and for a rule with no ring after
    // the one skipped.
    static std::optional<TAlarm> Skipped(const TAlarm &alarm, const TAlarmMoment &now);
};
