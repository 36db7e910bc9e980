#pragma once

#include "Alarm.h"
#include "Qor_RowView.h"

// The one place where an alarm becomes what its row of the options window's list shows.
class TAlarmRow
{
public:
    // The row of the alarm, keyed by its id: its time and date, message, path and rule, its
    // on/off state and the name a screen reader gives it.
    static TQor_RowView View(const TAlarm &alarm);

private:
    // "07:30 16.12.2026, Morning run, on", with the rule before the state when it repeats and
    // "never rings" when its day does not exist.
    static std::string spokenName(const TAlarm &alarm);
    // The rule, or "never" in front of it for an alarm that never rings.
    static std::string ruleShown(const TAlarmSchedule &schedule);
};
