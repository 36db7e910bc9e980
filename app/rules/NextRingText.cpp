#include "NextRingText.h"

#include "AlarmCheck.h"
#include "AlarmFields.h"
#include "DueRule.h"
#include "FirstRingRule.h"
#include "LateRule.h"
#include "RepeatRule.h"

#include <optional>

namespace {

// "07:00 today" or "07:00 14.12.2026": the moment a one-shot alarm has missed.
std::string passedMoment(const TAlarmMoment &moment, const TAlarmMoment &now)
{
    const bool today = moment.Year == now.Year && moment.Month == now.Month && moment.Day == now.Day;
    return TAlarmFields::TimeText(moment) + " " + (today ? "today" : TAlarmFields::DateText(moment));
}

} // namespace

// A repeating alarm is seen as it will be saved, on its first ring from now.
std::string TNextRingText::Of(const TAlarm &entered, const TAlarmMoment &now)
{
    if (TAlarmCheck::ScheduleRefusal(entered.Schedule))
        return "";
    const TAlarm alarm = TFirstRingRule::From(entered, now);
    if (TLateRule::IsLate(alarm, now))
        return "Next: now: " + passedMoment(*alarm.Schedule.Moment(), now) + " has passed";
    const std::optional<TAlarmMoment> next = TDueRule::NextRing(alarm, now);
    if (!next)
        return "Never";
    return "Next: " + TRepeatRule::WeekdayName(*next) + " " + TAlarmFields::DateText(*next) + " " +
           TAlarmFields::TimeTextNamingPass(*next);
}
