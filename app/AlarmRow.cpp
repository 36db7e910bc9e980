#include "AlarmRow.h"

TQor_RowView TAlarmRow::View(const TAlarm &alarm)
{
    return {.Key = alarm.Id,
            .Columns = {alarm.Time + "/" + alarm.Date, alarm.Text, alarm.Execute, alarm.Rule},
            .Name = spokenName(alarm),
            .On = alarm.InUse};
}

std::string TAlarmRow::spokenName(const TAlarm &alarm)
{
    std::string name = alarm.Time + " " + alarm.Date;
    if (!alarm.Text.empty())
        name += ", " + alarm.Text;
    // "-" rings once: nothing to say.
    if (!alarm.Rule.empty() && alarm.Rule != "-")
        name += ", " + alarm.Rule;
    return name + (alarm.InUse ? ", on" : ", off");
}
