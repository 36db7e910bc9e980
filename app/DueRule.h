#pragma once

#include "Clock.h"

#include <span>
#include <string>
#include <vector>

// What the due-alarm check reads of one row of the alarm list.
struct TDueRow
{
    bool FullItem = false;
    bool Enabled = false; // the state button shows the enabled state
    std::string Time;     // hh:mm
    std::string Date;     // dd.mm.yyyy
};

// When an alarm's moment has come.
class TDueRule
{
public:
    // Whether a full, enabled row's moment is at or before now. Dates compare as (year, month,
    // day) and times of day as (hour, minute, 0) against (hour, minute, second), so a date the
    // calendar lacks (day 0, 29 February of a common year) is due once the next real day comes.
    // A row whose time or date holds no numbers is never due.
    static bool IsDue(const TDueRow &row, const TDateTime &now);
    // The positions of the rows due at one moment, in list order.
    static std::vector<int> DueRows(std::span<const TDueRow> rows, const TDateTime &now = TClock::Now());
};
