#include "AlarmRow.h"

#include "Qor_AlarmList.h"

void TAlarmRow::Put(TQor_ListRow &row, const TAlarm &alarm)
{
    row.SetFullItem(true);
    row.SetTime(alarm.Schedule.Time());
    row.SetDate(alarm.Schedule.Date());
    row.SetText(alarm.Text);
    row.SetExecute(alarm.Execute);
    row.SetRule(alarm.Schedule.Rule());
    row.SetInUse(alarm.InUse);
}

std::optional<TAlarm> TAlarmRow::Read(const TQor_ListRow &row)
{
    if (!row.FullItem())
        return std::nullopt;
    return TAlarm{row.ID(), {row.Time(), row.Date(), row.Rule()}, row.Text(), row.Execute(), row.InUse()};
}

bool TAlarmRow::Shows(const TQor_ListRow &row, const TAlarm &alarm)
{
    std::optional<TAlarm> shown = Read(row);
    if (!shown)
        return false;
    shown->Id = alarm.Id;
    return *shown == alarm;
}
