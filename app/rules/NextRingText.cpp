/*
 * Words the preview of an entered alarm's next ring. Of takes its cases in order: a refused
 * schedule ends with an empty text, the alarm is then moved to its first ring, and lateness is
 * tested before a next ring is looked for. Ring spells the moment found, and TimeUntil adds how
 * far off it is.
 */
#include "NextRingText.h"

#include "AlarmCheck.h"
#include "AlarmFields.h"
#include "DueRule.h"
#include "FirstRingRule.h"
#include "LateRule.h"
#include "RepeatRule.h"

#include <chrono>
#include <optional>

namespace {

// "07:00 today" or "07:00 14.12.2026": the moment a one-shot alarm has missed.
std::string passedMoment(const TAlarmMoment &moment, const TAlarmMoment &now)
{
    const bool today = moment.Year == now.Year && moment.Month == now.Month && moment.Day == now.Day;
    return TAlarmFields::TimeTextNamingPass(moment) + " " +
           (today ? "today" : TAlarmFields::DateText(moment));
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
    return "Next: " + Ring(*next, now);
}

std::string TNextRingText::Ring(const TAlarmMoment &ring, const TAlarmMoment &now)
{
    return TRepeatRule::WeekdayName(ring) + " " + TAlarmFields::DateText(ring) + " " +
           TAlarmFields::TimeTextNamingPass(ring) + ", " + TimeUntil(now, ring);
}

std::string TNextRingText::TimeUntil(const TAlarmMoment &now, const TAlarmMoment &moment)
{
    const std::optional<std::chrono::sys_seconds> from = now.RealPoint();
    const std::optional<std::chrono::sys_seconds> to = moment.RealPoint();
    // Rounding up makes 61 seconds read as 2 min. When either moment has no real point the count
    // is 0, which reads as "now".
    const auto minutes = from && to ? std::chrono::ceil<std::chrono::minutes>(*to - *from).count() : 0;
    if (minutes <= 0)
        return "now";
    // 4165 minutes split into 2 d, 21 h (69 % 24) and 25 min. Parts that are zero are left out, so
    // 1440 reads "in 1 d".
    const long long days = minutes / (24 * 60);
    const long long hours = minutes / 60 % 24;
    std::string text = "in";
    if (days)
        text += ' ' + std::to_string(days) + " d";
    if (hours)
        text += ' ' + std::to_string(hours) + " h";
    if (minutes % 60)
        text += ' ' + std::to_string(minutes % 60) + " min";
    return text;
}
