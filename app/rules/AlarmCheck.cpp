#include "AlarmCheck.h"

#include "DateTimeReader.h"
#include "RepeatRule.h"

#include <array>

namespace {

constexpr int kFirstYear = 2008;
constexpr int kYearLimit = 2100;

// What the editor says of a day beyond the month's last (TDateTimeReader::MostDaysIn).
constexpr std::array<const char *, 12> kTooManyDays = {
    "Only 31 days in January", "Max days in February is 29", "Only 31 days in March",
    "Only 30 days in April",   "Only 31 days in May",        "Only 30 days in June",
    "Only 31 days in July",    "Only 31 days in August",     "Only 30 days in September",
    "Only 31 days in October", "Only 30 days in November",   "Only 31 days in December",
};

bool isMonth(std::optional<int> month)
{
    return month && *month >= 1 && *month <= 12;
}

} // namespace

std::optional<std::string> TAlarmCheck::Warning(const TAlarm &alarm, const TFileProbe &isExistingFile)
{
    const TAlarmFields &fields = alarm.Schedule.Fields();
    if (!fields.Hour || !fields.Minute || *fields.Hour > 23 || *fields.Minute > 59)
        return "Entered time is incorrect";
    if (!fields.Day)
        return "Day is incorrect";
    if (!isMonth(fields.Month))
        return "Month is incorrect";
    if (*fields.Day > TDateTimeReader::MostDaysIn(*fields.Month))
        return kTooManyDays[*fields.Month - 1];
    if (!fields.Year || *fields.Year >= kYearLimit || *fields.Year < kFirstYear)
        return "Entered year is incorrect";
    if (!alarm.Schedule.RuleReadable())
        return TRepeatRule::Accepted;
    if (!alarm.Execute.empty() && !isExistingFile(alarm.Execute))
        return "Selected program not found";
    return std::nullopt;
}
