#include "NextRingText.h"

#include "AlarmCheck.h"
#include "AlarmFields.h"
#include "DueRule.h"
#include "LateRule.h"
#include "RepeatRule.h"

#include <optional>

std::string TNextRingText::Of(const TAlarm &alarm, const TAlarmMoment &now)
{
    if (TAlarmCheck::ScheduleRefusal(alarm.Schedule))
        return "";
    if (TLateRule::IsLate(alarm, now))
        return "Next: now, late";
    const std::optional<TAlarmMoment> next = TDueRule::NextRing(alarm, now);
    if (!next)
        return "Never";
    return "Next: " + TRepeatRule::WeekdayName(*next) + " " + TAlarmFields::DateText(*next) + " " +
           TAlarmFields::TimeTextNamingPass(*next);
}
