#include "AlarmCheck.h"

#include "AlarmFields.h"
#include "RepeatRule.h"

#include <array>

namespace {

constexpr int kFirstYear = 2008;
constexpr int kYearLimit = 2100;

struct MonthRule
{
    int Days;
    const char *Warning;
};

// February allows 29 days in every year.
constexpr std::array<MonthRule, 12> kMonths = {{
    {31, "Only 31 days in January"},
    {29, "Max days in February is 29"},
    {31, "Only 31 days in March"},
    {30, "Only 30 days in April"},
    {31, "Only 31 days in May"},
    {30, "Only 30 days in June"},
    {31, "Only 31 days in July"},
    {31, "Only 31 days in August"},
    {30, "Only 30 days in September"},
    {31, "Only 31 days in October"},
    {30, "Only 30 days in November"},
    {31, "Only 31 days in December"},
}};

bool isMonth(std::optional<int> month)
{
    return month && *month >= 1 && *month <= 12;
}

} // namespace

std::optional<std::string> TAlarmCheck::Warning(const TAlarm &alarm, const TFileProbe &isExistingFile)
{
    const TAlarmFields fields = TAlarmFields::Read(alarm.Time, alarm.Date);
    if (!fields.Hour || !fields.Minute || *fields.Hour > 23 || *fields.Minute > 59)
        return "Entered time is incorrect";
    if (!fields.Day)
        return "Day is incorrect";
    if (!isMonth(fields.Month))
        return "Month is incorrect";
    const MonthRule &month = kMonths[*fields.Month - 1];
    if (*fields.Day > month.Days)
        return month.Warning;
    if (!fields.Year || *fields.Year >= kYearLimit || *fields.Year < kFirstYear)
        return "Entered year is incorrect";
    if (!TRepeatRule::Canonical(alarm.Rule, alarm.Date))
        return TRepeatRule::Accepted;
    if (!alarm.Execute.empty() && !isExistingFile(alarm.Execute))
        return "Selected program not found";
    return std::nullopt;
}
