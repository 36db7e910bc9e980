#pragma once

#include "Alarm.h"

#include <optional>

class TQor_ListRow;

// The one place where an alarm goes into a row of the options window's list and comes back out.
class TAlarmRow
{
public:
    // Makes the row a full row holding the alarm: first full, then its fields, then its on/off
    // state, so the state button shows InUse. The alarm's id is not taken: a row keeps its own.
    static void Put(TQor_ListRow &row, const TAlarm &alarm);
    // The alarm of a full row, with the row's ID as its id; none for the add-row.
    static std::optional<TAlarm> Read(const TQor_ListRow &row);
    // Whether the row is a full row showing the alarm as it is, whatever its id.
    static bool Shows(const TQor_ListRow &row, const TAlarm &alarm);
};
