/*
 * Checks an alarm's schedule and program path and gives back the first failure as a field and a
 * warning. The order of the checks carries meaning: later steps read optionals, index a table and
 * build calendar dates that earlier steps have found usable. Refusal puts the path check after the
 * schedule, and Warning drops the field.
 */
#include "AlarmCheck.h"

#include "DateTimeReader.h"
#include "RepeatRule.h"

#include <array>
#include <string>
#include <utility>

namespace {

// The first year is accepted and the limit is not: 2008 to 2099 pass.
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
    // Reads the date pieces without testing them, so it may run only after the day, month and year
    // checks. A last day equal to the alarm's date is not refused.
    return rule && rule->Until() &&
           *rule->Until() < year{*date.Year} / unsigned(*date.Month) / unsigned(*date.Day);
}

constexpr std::array<const char *, 7> kWeekdays = {"Monday", "Tuesday",  "Wednesday", "Thursday",
                                                   "Friday", "Saturday", "Sunday"};

// A rule whose last day comes before its first ring, which named days move past the alarm's date:
// the alarm would never ring. Its words name that first day.
std::optional<std::string> neverRings(const TAlarmSchedule &schedule)
{
    using namespace std::chrono;
    if (!schedule.NeverComes())
        return std::nullopt;
    const TAlarmMoment &first = *schedule.Moment();
    const weekday day{sys_days{year{first.Year} / unsigned(first.Month) / unsigned(first.Day)}};
    // The ISO encoding runs from 1 for Monday to 7 for Sunday, so Sunday takes index 6.
    return std::string("Never rings: until is before the first ") + kWeekdays[day.iso_encoding() - 1];
}

} // namespace

std::optional<TAlarmCheck::TRefusal> TAlarmCheck::ScheduleRefusal(const TAlarmSchedule &schedule)
{
    const TAlarmFields &fields = schedule.Fields();
    if (!fields.Hour || !fields.Minute || *fields.Hour > 23 || *fields.Minute > 59)
        return TRefusal{TField::Time, "Entered time is incorrect"};
    if (!fields.Day || *fields.Day < 1)
        return TRefusal{TField::Date, "Day is incorrect"};
    if (!isMonth(fields.Month))
        return TRefusal{TField::Date, "Month is incorrect"};
    // The month must have passed isMonth, since it indexes the table. The year is not checked yet,
    // so 29 February gets through here whatever the year.
    if (*fields.Day > TDateTimeReader::MostDaysIn(*fields.Month))
        return TRefusal{TField::Date, kTooManyDays[*fields.Month - 1]};
    if (!fields.Year || *fields.Year >= kYearLimit || *fields.Year < kFirstYear)
        return TRefusal{TField::Date, "Entered year is incorrect"};
    // Only 29 February can still fail, which is why the text can name that month: 29.02.2009 is
    // refused here, 29.02.2012 is not.
    if (!TDateTimeReader::DayExists(*fields.Day, *fields.Month, *fields.Year))
        return TRefusal{TField::Date, "Only 28 days in February " + std::to_string(*fields.Year)};
    if (!schedule.RuleReadable())
        return TRefusal{TField::Rule, TRepeatRule::Accepted};
    if (endsBeforeItsDate(schedule))
        return TRefusal{TField::Rule, "Until is before the date"};
    // Reached only when the last day is not before the alarm's date. An alarm dated Monday
    // 02.03.2009 that rings on Fridays until 04.03.2009 would first ring on 06.03.2009, so it is
    // refused with "Friday" in the warning.
    if (std::optional<std::string> never = neverRings(schedule))
        return TRefusal{TField::Rule, std::move(*never)};
    return std::nullopt;
}

std::optional<TAlarmCheck::TRefusal> TAlarmCheck::Refusal(const TAlarm &alarm,
                                                          const TFileProbe &isExistingFile)
{
    if (std::optional<TRefusal> refusal = ScheduleRefusal(alarm.Schedule))
        return refusal;
    // The probe runs only for a path that is not empty and a schedule that passed.
    if (!alarm.Execute.empty() && !isExistingFile(alarm.Execute))
        return TRefusal{TField::Path, "Selected program not found"};
    return std::nullopt;
}

std::optional<std::string> TAlarmCheck::Warning(const TAlarm &alarm, const TFileProbe &isExistingFile)
{
    if (std::optional<TRefusal> refusal = Refusal(alarm, isExistingFile))
        return std::move(refusal->Warning);
    return std::nullopt;
}
