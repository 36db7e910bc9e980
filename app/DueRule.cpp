/*
 * Decides which alarm rows have come due, testing each against the same moment.
 */
#include "DueRule.h"

#include "AlarmFields.h"

#include <tuple>

bool TDueRule::IsDue(const TDueRow &row, const TDateTime &now)
{
    if (!row.FullItem || !row.Enabled)
        return false;
    const TAlarmFields alarm = TAlarmFields::Read(row.Time, row.Date);
    if (!alarm.Complete())
        return false;
    // Tuples compare from the year down, with the alarm's seconds fixed at 0: an alarm for 07:30
    // is not due at 07:29:59, is due at 07:30:00 and stays due from then on while enabled.
    const auto alarmMoment = std::tuple(*alarm.Year, *alarm.Month, *alarm.Day, *alarm.Hour, *alarm.Minute, 0);
    const auto nowMoment = std::tuple(now.Year, now.Month, now.Day, now.Hour, now.Minute, now.Second);
    return alarmMoment <= nowMoment;
}

std::vector<int> TDueRule::DueRows(std::span<const TDueRow> rows, const TDateTime &now)
{
    std::vector<int> due;
    for (std::size_t i = 0; i < rows.size(); ++i)
        if (IsDue(rows[i], now))
            due.push_back(int(i));
    return due;
}
