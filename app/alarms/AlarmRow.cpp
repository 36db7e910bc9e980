/*
 * Turns an alarm into the texts of its list row: the columns, and the name, label and description
 * that go with them. Everything is built from the alarm and the moment passed in, so a description
 * holds only for that moment.
 */
#include "AlarmRow.h"

#include "DueRule.h"
#include "NextRingText.h"

TQor_RowView TAlarmRow::View(const TAlarm &alarm, const TAlarmMoment &now)
{
    const TAlarmSchedule &schedule = alarm.Schedule;
    return {.Key = alarm.Id,
            .Columns = {schedule.WallTime() + "/" + schedule.Date(), alarm.Text, alarm.Execute,
                        ruleShown(schedule)},
            .Name = spokenName(alarm),
            .Label = label(alarm),
            .Description = description(alarm, now),
            .On = alarm.InUse};
}

std::string TAlarmRow::spokenName(const TAlarm &alarm)
{
    const TAlarmSchedule &schedule = alarm.Schedule;
    std::string name = schedule.Time() + " " + schedule.Date();
    if (!alarm.Text.empty())
        name += ", " + alarm.Text;
    // "-" rings once: nothing to say.
    if (!schedule.Rule().empty() && schedule.Rule() != "-")
        name += ", " + schedule.Rule();
    // Said beside the switch state, since an alarm on an impossible day can still be on.
    if (schedule.NeverComes())
        name += ", never rings";
    return name + (alarm.InUse ? ", on" : ", off");
}

std::string TAlarmRow::description(const TAlarm &alarm, const TAlarmMoment &now)
{
    if (!alarm.InUse)
        return "";
    // An alarm that is on may still have no next ring; its description is then empty, as for one
    // that is off.
    const std::optional<TAlarmMoment> next = TDueRule::NextRing(alarm, now);
    return next ? "next: " + TNextRingText::Ring(*next, now) : "";
}

std::string TAlarmRow::label(const TAlarm &alarm)
{
    const std::string &time = alarm.Schedule.Time();
    return alarm.Text.empty() ? time : time + " " + alarm.Text;
}

// An alarm on a day the calendar lacks, kept from an older list, says in its rule that it never
// rings, so that nobody waits for it.
std::string TAlarmRow::ruleShown(const TAlarmSchedule &schedule)
{
    if (!schedule.NeverComes())
        return schedule.Rule();
    // A single alarm shows just "never"; a repeating one keeps its rule after the colon.
    return TRepeatRule::IsOnce(schedule.Rule()) ? "never" : "never: " + schedule.Rule();
}
