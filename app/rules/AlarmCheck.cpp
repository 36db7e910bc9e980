#include "AlarmCheck.h"

#include "DateTimeReader.h"
#include "RepeatRule.h"

#include <array>
#include <string>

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

// A rule whose last day comes before the alarm's own date: the alarm would ring after it.
bool endsBeforeItsDate(const TAlarmSchedule &schedule)
{
    using namespace std::chrono;
    const std::optional<TRepeatRule> &rule = schedule.Repeat();
    const TAlarmFields &date = schedule.Fields();
    return rule && rule->Until() &&
           *rule->Until() < year{*date.Year} / unsigned(*date.Month) / unsigned(*date.Day);
}

} // namespace

std::optional<std::string> TAlarmCheck::Warning(const TAlarm &alarm, const TFileProbe &isExistingFile)
{
    const TAlarmFields &fields = alarm.Schedule.Fields();
    if (!fields.Hour || !fields.Minute || *fields.Hour > 23 || *fields.Minute > 59)
        return "Entered time is incorrect";
    if (!fields.Day || *fields.Day < 1)
        return "Day is incorrect";
    if (!isMonth(fields.Month))
        return "Month is incorrect";
    if (*fields.Day > TDateTimeReader::MostDaysIn(*fields.Month))
        return kTooManyDays[*fields.Month - 1];
    if (!fields.Year || *fields.Year >= kYearLimit || *fields.Year < kFirstYear)
        return "Entered year is incorrect";
    if (!TDateTimeReader::DayExists(*fields.Day, *fields.Month, *fields.Year))
        return "Only 28 days in February " + std::to_string(*fields.Year);
    if (!alarm.Schedule.RuleReadable())
        return TRepeatRule::Accepted;
    if (endsBeforeItsDate(alarm.Schedule))
        return "Until is before the date";
    if (!alarm.Execute.empty() && !isExistingFile(alarm.Execute))
        return "Selected program not found";
    return std::nullopt;
}
