#pragma once

#include "Alarm.h"
#include "AlarmMoment.h"
#include "Qor_RowView.h"

// The one place where an alarm becomes what its row of the options window's list shows.
class TAlarmRow
{
public:
    // The row of the alarm, keyed by its id: its time and date, message, path and rule, its
    // on/off state, the name a screen reader gives it, the label its switch and cross carry, and
    // for an alarm that is on when it rings next as seen from now. The narrow time and date
    // column shows the wall time alone; the name says the pass a time that happens twice rings
    // at ("01:30 EST 07.11.2027, ...").
    static TQor_RowView View(const TAlarm &alarm, const TAlarmMoment &now);

private:
    // "07:30 16.12.2026, Morning run, on", with the rule before the state when it repeats and
    // "never rings" when it never comes (a day that does not exist, a rule that ends first).
    static std::string spokenName(const TAlarm &alarm);
    // "next: Mo 21.12.2026 07:00, in 2 d 21 h" for an alarm that is on and rings again; empty
    // for any other.
    static std::string description(const TAlarm &alarm, const TAlarmMoment &now);
    // "07:30 Morning run": the time, and the message when there is one.
    static std::string label(const TAlarm &alarm);
    // The rule, or "never" in front of it for an alarm that never rings.
    static std::string ruleShown(const TAlarmSchedule &schedule);
};
