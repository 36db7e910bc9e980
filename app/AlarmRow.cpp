/*
 * Maps an alarm to its list row, with the visible columns and the spoken name built from the same
 * schedule.
 */
#include "AlarmRow.h"

TQor_RowView TAlarmRow::View(const TAlarm &alarm)
{
    const TAlarmSchedule &schedule = alarm.Schedule;
    return {.Key = alarm.Id,
            .Columns = {schedule.Time() + "/" + schedule.Date(), alarm.Text, alarm.Execute, schedule.Rule()},
            .Name = spokenName(alarm),
            .On = alarm.InUse};
}

std::string TAlarmRow::spokenName(const TAlarm &alarm)
{
    const TAlarmSchedule &schedule = alarm.Schedule;
    std::string name = schedule.Time() + " " + schedule.Date();
    // An empty message adds no comma: a switched-off alarm without message or rule reads "07:30
    // 16.12.2026, off".
    if (!alarm.Text.empty())
        name += ", " + alarm.Text;
    // "-" rings once: nothing to say.
    if (!schedule.Rule().empty() && schedule.Rule() != "-")
        name += ", " + schedule.Rule();
    return name + (alarm.InUse ? ", on" : ", off");
}
