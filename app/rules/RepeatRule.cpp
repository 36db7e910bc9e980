/*
 * Reads a typed repeat rule into a kind and its numbers, spells it back in one form, and works out
 * its rings. Read splits the text with wordsOf, cuts off a last day and hands the rest to
 * readWords, which fills the members that Text, FirstRing and After work from. After sends steps
 * of minutes and hours to afterElapsed, which counts real seconds, and the other kinds to
 * onWallClock, which works on local wall times. The last day is applied at the end of After, to
 * the ring already found.
 */
#include "RepeatRule.h"

#include "DateTimeReader.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <vector>

namespace {

using namespace std::chrono;

// The order matters: a name's index is its bit in m_weekdays, the value of m_weekday and the
// result of weekdayIndex.
constexpr std::array<std::string_view, 7> kWeekdayNames = {"mo", "tu", "we", "th", "fr", "sa", "su"};
constexpr unsigned kAllDays = 0b1111111;
constexpr unsigned kMondayToFriday = 0b0011111;
// Large enough for any step a person means, small enough that no count of steps overflows.
constexpr int kMostSteps = 99999;

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

bool isLetter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

char lower(char c)
{
    return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c;
}

// The words of a typed rule, lower case, without blanks around commas and dots, and a number
// set apart from the words written against it ("every8h" reads as "every 8 h").
std::vector<std::string> wordsOf(std::string_view text)
{
    std::string joined;
    for (char c : text) {
        c = c == '\t' ? ' ' : lower(c);
        const char previous = joined.empty() ? ' ' : joined.back();
        // An empty result counts as ending in a blank, so leading blanks go the same way as
        // repeated ones.
        if (c == ' ' && (previous == ' ' || previous == ',' || previous == '.'))
            continue;
        // Takes back the blank already written before a comma or dot: "Mo , Fr" becomes "mo,fr".
        if ((c == ',' || c == '.') && !joined.empty() && previous == ' ')
            joined.pop_back();
        if ((isLetter(c) && isDigit(previous)) || (isDigit(c) && isLetter(previous)))
            joined += ' ';
        joined += c;
    }
    std::vector<std::string> words;
    for (std::size_t start = 0; start < joined.size();) {
        // One trailing blank may be left in joined; start then lands on its size and the loop ends
        // without an empty word.
        const std::size_t end = std::min(joined.find(' ', start), joined.size());
        words.push_back(joined.substr(start, end - start));
        start = end + 1;
    }
    return words;
}

// The day and month of the alarm's date, when it holds both.
std::optional<std::pair<int, int>> dayOfYear(const TAlarmFields &alarm)
{
    if (!alarm.Day || !alarm.Month)
        return std::nullopt;
    return std::pair(*alarm.Day, *alarm.Month);
}

// Reads a comma list as a bit mask: "mo,fr" gives bits 0 and 4. A day named twice sets the same
// bit again, while an empty or unknown name refuses the whole list.
std::optional<unsigned> weekdaysOf(std::string_view names)
{
    unsigned days = 0;
    while (true) {
        const std::size_t comma = names.find(',');
        std::size_t index = 0;
        while (index < kWeekdayNames.size() && kWeekdayNames[index] != names.substr(0, comma))
            ++index;
        if (index == kWeekdayNames.size())
            return std::nullopt;
        days |= 1u << index;
        if (comma == std::string_view::npos)
            return days;
        names.remove_prefix(comma + 1);
    }
}

// "Mo" for Monday, counted from 0: the spelling the clock strip and the stored rules use.
std::string shownName(std::size_t weekdayIndex)
{
    std::string name{kWeekdayNames[weekdayIndex]};
    name[0] = char(name[0] - 'a' + 'A');
    return name;
}

unsigned weekdayIndex(sys_days day)
{
    // The ISO encoding runs from 1 for Monday to 7 for Sunday, so this gives 0 to 6.
    return weekday{day}.iso_encoding() - 1;
}

// A day that the month has, or else its last day.
sys_days dayIn(year_month month, unsigned dayNumber)
{
    // Day 31 in April gives the 30th, and day 29 in February of a common year the 28th.
    const year_month_day_last lastDay = month / last;
    return sys_days{month / std::min(day{dayNumber}, lastDay.day())};
}

std::string twoDigits(unsigned number)
{
    char text[8];
    std::snprintf(text, sizeof text, "%02u", number % 100);
    return text;
}

} // namespace

std::optional<TRepeatRule> TRepeatRule::Read(std::string_view text, const TAlarmFields &alarm)
{
    std::vector<std::string> words = wordsOf(text);
    TRepeatRule rule;
    // The last day is cut off before the rule is read, so every kind of rule can carry one. "until
    // 31.12.2027" alone leaves an empty rule, which readWords refuses.
    if (words.size() >= 2 && words[words.size() - 2] == "until") {
        rule.m_until = TDateTimeReader::LastDay(words.back());
        // A last day that cannot be read refuses the whole text; otherwise the alarm would repeat
        // without the end the user typed.
        if (!rule.m_until)
            return std::nullopt;
        words.resize(words.size() - 2);
    }
    std::string joined;
    for (const std::string &word : words)
        joined += (joined.empty() ? "" : " ") + word;
    if (!rule.readWords(joined, alarm))
        return std::nullopt;
    return rule;
}

// Tries the forms in turn and sets the members as it goes. After a false return they may be half
// filled, so the caller must drop the rule, as Read does.
bool TRepeatRule::readWords(std::string_view words, const TAlarmFields &alarm)
{
    const std::size_t blank = words.find(' ');
    const std::string_view first = words.substr(0, blank);
    const std::string_view rest =
        blank == std::string_view::npos ? std::string_view{} : words.substr(blank + 1);
    if (words == "daily" || words == "weekdays") {
        // m_kind is left at its initial Weekdays here and for the named days at the end, so this
        // relies on a freshly made rule.
        m_weekdays = words == "daily" ? kAllDays : kMondayToFriday;
        return true;
    }
    if (words == "weekly") {
        m_kind = TKind::Weekly;
        return true;
    }
    if (first == "every") {
        // A count and a unit are both required: "every 1 day" is read, "every day" is refused.
        const std::size_t unit = rest.find(' ');
        return unit != std::string_view::npos && readStep(rest.substr(0, unit), rest.substr(unit + 1));
    }
    // The weekday form goes first. When it fails it has set no member, so the words can still be
    // read as a day number below.
    if (first == "monthly" && readWeekdayOfMonth(rest))
        return true;
    if (first == "monthly") {
        // A bare "monthly" takes the day of the alarm's date, and is refused when that has none.
        const std::optional<int> day = rest.empty() ? alarm.Day : TDateTimeReader::Number(rest, 2);
        m_kind = TKind::Monthly;
        m_day = unsigned(day.value_or(0));
        return day && *day >= 1 && *day <= 31;
    }
    if (first == "yearly") {
        const std::optional<std::pair<int, int>> day =
            rest.empty() ? dayOfYear(alarm) : TDateTimeReader::DayOfYear(rest);
        if (!day || !TDateTimeReader::DayInSomeYear(day->first, day->second))
            return false;
        m_kind = TKind::Yearly;
        m_day = unsigned(day->first);
        m_month = unsigned(day->second);
        return true;
    }
    // Whatever matched no keyword must be a list of weekday names; an empty text and "-" fail
    // here.
    const std::optional<unsigned> days = weekdaysOf(words);
    m_weekdays = days.value_or(0);
    return days.has_value();
}

// "last fr", or "2 nd mo" as the words come apart ("2nd mo"): a weekday of every month.
bool TRepeatRule::readWeekdayOfMonth(std::string_view words)
{
    // The blank at the end of each entry makes a weekday have to follow, and the suffix must fit
    // its number: "2 st mo" is refused.
    static constexpr std::array<std::string_view, 4> ordinals = {"1 st ", "2 nd ", "3 rd ", "4 th "};
    unsigned ordinal = 0;
    if (words.starts_with("last ")) {
        ordinal = LastOfMonth;
        words.remove_prefix(5);
    } else {
        // Stops at the first match, since words has then lost its ordinal and must not be tested
        // again.
        for (std::size_t index = 0; index < ordinals.size() && !ordinal; ++index)
            if (words.starts_with(ordinals[index])) {
                ordinal = unsigned(index + 1);
                words.remove_prefix(ordinals[index].size());
            }
    }
    // The whole remainder has to be one name, so "last fr,mo" is refused.
    const auto name = std::find(kWeekdayNames.begin(), kWeekdayNames.end(), words);
    if (!ordinal || name == kWeekdayNames.end())
        return false;
    m_kind = TKind::MonthlyWeekday;
    m_ordinal = ordinal;
    m_weekday = unsigned(name - kWeekdayNames.begin());
    return true;
}

sys_days TRepeatRule::weekdayOfMonth(year_month month) const
{
    // The constructor takes 1 for Monday and accepts 7 as well as 0 for Sunday, so m_weekday + 1
    // fits all seven days.
    const weekday named{m_weekday + 1};
    if (m_ordinal == LastOfMonth)
        return sys_days{month / named[last]};
    // Every month has at least 28 days and so a first to fourth of each weekday; the result stays
    // within the month.
    return sys_days{month / named[m_ordinal]};
}

bool TRepeatRule::readStep(std::string_view count, std::string_view unit)
{
    const std::optional<int> number = TDateTimeReader::Number(count, 5);
    // A count of at least 1 keeps step() above zero, which afterElapsed and onWallClock divide by.
    if (!number || *number < 1 || *number > kMostSteps)
        return false;
    m_kind = TKind::Step;
    m_count = *number;
    if (unit == "min" || unit == "minute" || unit == "minutes")
        m_unit = TUnit::Minutes;
    else if (unit == "h" || unit == "hour" || unit == "hours")
        m_unit = TUnit::Hours;
    else if (unit == "day" || unit == "days")
        m_unit = TUnit::Days;
    else if (unit == "week" || unit == "weeks")
        m_unit = TUnit::Weeks;
    else
        return false;
    return true;
}

bool TRepeatRule::IsOnce(std::string_view text)
{
    const std::vector<std::string> words = wordsOf(text);
    return words.empty() || (words.size() == 1 && words[0] == "-");
}

std::optional<std::string> TRepeatRule::Canonical(std::string_view text, const TAlarmFields &alarm)
{
    // Tested before Read, which gives nothing for "-" just as it does for a text that is no rule.
    if (IsOnce(text))
        return "-";
    const std::optional<TRepeatRule> rule = Read(text, alarm);
    if (!rule)
        return std::nullopt;
    return rule->Text();
}

std::string TRepeatRule::WeekdayName(const TAlarmMoment &moment)
{
    const std::optional<sys_seconds> point = moment.TimePoint();
    if (!point)
        return "";
    return shownName(weekdayIndex(floor<days>(*point)));
}

// Spells the rule in words that Read takes again, so a stored text can be read back.
std::string TRepeatRule::Text() const
{
    std::string text;
    switch (m_kind) {
    case TKind::Weekdays:
        // Depends on the set of days, not on how it was typed: all seven names come out as
        // "daily", and "Fr,Mo" as "Mo,Fr".
        if (m_weekdays == kAllDays || m_weekdays == kMondayToFriday) {
            text = m_weekdays == kAllDays ? "daily" : "weekdays";
            break;
        }
        for (std::size_t index = 0; index < kWeekdayNames.size(); ++index) {
            if (!(m_weekdays & (1u << index)))
                continue;
            text += (text.empty() ? "" : ",") + shownName(index);
        }
        break;
    case TKind::Weekly:
        text = "weekly";
        break;
    case TKind::Step: {
        // Indexed by TUnit, so the order must follow that enum. Only days and weeks take a plural:
        // "every 2 weeks", but "every 8 h".
        static constexpr std::array<const char *, 4> units = {" min", " h", " day", " week"};
        const bool plural = m_count > 1 && (m_unit == TUnit::Days || m_unit == TUnit::Weeks);
        text = "every " + std::to_string(m_count) + units[std::size_t(m_unit)] + (plural ? "s" : "");
        break;
    }
    case TKind::Monthly:
        text = "monthly " + std::to_string(m_day);
        break;
    case TKind::MonthlyWeekday: {
        static constexpr std::array<const char *, 5> ordinals = {"1st", "2nd", "3rd", "4th", "last"};
        // m_ordinal runs from 1 to 5, and LastOfMonth, being 5, lands on "last".
        text = std::string("monthly ") + ordinals[m_ordinal - 1] + " " + shownName(m_weekday);
        break;
    }
    case TKind::Yearly:
        text = "yearly " + twoDigits(m_day) + "." + twoDigits(m_month);
        break;
    }
    if (m_until)
        text += " until " + twoDigits(unsigned(m_until->day())) + "." +
                twoDigits(unsigned(m_until->month())) + "." + std::to_string(int(m_until->year()));
    return text;
}

seconds TRepeatRule::step() const
{
    // In the order of TUnit, as the unit names in Text are.
    static constexpr std::array<long long, 4> unitSeconds = {60, 3600, 86400, 604800};
    return seconds{m_count * unitSeconds[std::size_t(m_unit)]};
}

bool TRepeatRule::countsElapsedTime() const
{
    // Steps of days and weeks answer false: they keep the time of day, so a day of 23 or 25 hours
    // must not shift them.
    return m_kind == TKind::Step && (m_unit == TUnit::Minutes || m_unit == TUnit::Hours);
}

std::optional<TAlarmMoment> TRepeatRule::After(const TAlarmMoment &alarm, const TAlarmMoment &now) const
{
    const std::optional<sys_seconds> alarmAt = alarm.TimePoint();
    const std::optional<sys_seconds> nowAt = now.TimePoint();
    const std::optional<sys_seconds> nowReal = now.RealPoint();
    // A moment that has no such point gives no ring; the dereference of RealPoint below relies on
    // this return.
    if (!alarmAt || !nowAt || !nowReal)
        return std::nullopt;
    std::optional<TAlarmMoment> next;
    if (countsElapsedTime()) {
        // Counted from the pass of a wall time that happens twice that the alarm names.
        next = TAlarmMoment::AtReal(afterElapsed(*alarm.RealPoint(), *nowReal));
    } else {
        // A time of day the day lacks puts the alarm at the next day's start, but its days still
        // ring at the time it names when it has one.
        const bool realTime = alarm.Hour <= 23 && alarm.Minute <= 59;
        const seconds timeOfDay = realTime ? hours{alarm.Hour} + minutes{alarm.Minute} : seconds{0};
        if (const std::optional<sys_seconds> wall = onWallClock(*alarmAt, timeOfDay, *nowAt, *nowReal))
            next = TAlarmMoment::At(*wall);
    }
    // The last day itself still rings: only a ring on a later day is dropped. The day compared is
    // the one the local clock shows.
    if (!next || (m_until && floor<days>(*next->TimePoint()) > sys_days{*m_until}))
        return std::nullopt;
    return next;
}

TAlarmMoment TRepeatRule::FirstRing(const TAlarmMoment &alarm) const
{
    const year_month_day date{year{alarm.Year}, month{unsigned(alarm.Month)}, day{unsigned(alarm.Day)}};
    // Other kinds start on their own date, and a date the calendar lacks is handed back as it
    // came.
    if ((m_kind != TKind::Weekdays && m_kind != TKind::MonthlyWeekday) || !date.ok())
        return alarm;
    sys_days first{date};
    if (m_kind == TKind::MonthlyWeekday) {
        first = weekdayOfMonth(date.year() / date.month());
        // "monthly 2nd Mo" dated 20.12.2026 finds 14.12., which is before it, and so moves to
        // 11.01.2027. Adding a month carries into the next year.
        if (first < sys_days{date})
            first = weekdayOfMonth(date.year() / date.month() + months{1});
    }
    // Ends after at most six steps, since a rule that was read names at least one day.
    while (m_kind == TKind::Weekdays && !(m_weekdays & (1u << weekdayIndex(first))))
        first += days{1};
    const year_month_day firstDate{first};
    // Copied whole and then redated, so the time of day stays as entered.
    TAlarmMoment moment = alarm;
    moment.Year = int(firstDate.year());
    moment.Month = int(unsigned(firstDate.month()));
    moment.Day = int(unsigned(firstDate.day()));
    return moment;
}

// Minutes and hours are real time: the clocks going forward or back do not stretch or shorten a
// step.
sys_seconds TRepeatRule::afterElapsed(sys_seconds alarm, sys_seconds now) const
{
    // An alarm still ahead is its own next ring. This also keeps the division below from working
    // on a negative span.
    if (alarm > now)
        return alarm;
    // The + 1 makes the result strictly later than now: 08:00 every 8 h, asked at exactly 16:00,
    // gives 8 / 8 + 1 = 2 steps, which is midnight.
    return alarm + ((now - alarm) / step() + 1) * step();
}

// Days and longer keep the wall-clock time of day. A wall time comes after now when its first real
// moment does: the clocks' skipped hour rings at its end, and the hour that happens twice once.
// The occurrences of a day rule are the alarm's time of day on the days it names; the first one
// after now is on today or one of the next few days: at most a week, a month or a year on.
std::optional<sys_seconds> TRepeatRule::onWallClock(sys_seconds alarm, seconds timeOfDay, sys_seconds nowWall,
                                                    sys_seconds nowReal) const
{
    const auto comesAfterNow = [nowReal](sys_seconds wall) {
        return TAlarmMoment::At(wall).RealMoments()->First > nowReal;
    };
    if (m_kind == TKind::Step) {
        // Jumps close to now instead of walking from the alarm's date, and the loop does the rest.
        // From 1 December 07:00 every 3 days, at 06:00 on the 9th, count starts at 2 (the 7th) and
        // ends at 3 (the 10th).
        long long count = nowWall > alarm ? (nowWall - alarm) / step() : 0;
        while (!comesAfterNow(alarm + count * step()))
            ++count;
        return alarm + count * step();
    }
    const sys_days today = floor<days>(nowWall);
    const year_month_day todayDate{today};
    // ahead counts days for weekday and weekly rules, months for monthly ones and years for yearly
    // ones. Round 7 is needed when today is the only named weekday and its ring has passed.
    for (int ahead = 0; ahead <= 7; ++ahead) {
        sys_days day = today + days{ahead};
        switch (m_kind) {
        case TKind::Weekdays:
            if (!(m_weekdays & (1u << weekdayIndex(day))))
                continue;
            break;
        case TKind::Weekly:
            // A weekly rule stores no weekday of its own; it comes from the alarm's date.
            if (weekday{day} != weekday{floor<days>(alarm)})
                continue;
            break;
        case TKind::Monthly:
            // Worked out from m_day afresh for each month, so a "monthly 31" shortened to 28
            // February is back on 31 March.
            day = dayIn(todayDate.year() / todayDate.month() + months{ahead}, m_day);
            break;
        case TKind::MonthlyWeekday:
            day = weekdayOfMonth(todayDate.year() / todayDate.month() + months{ahead});
            if (day < today)
                continue;
            break;
        case TKind::Yearly:
            // "yearly 29.02" gives 28 February in common years and the 29th in leap years.
            day = dayIn((todayDate.year() + years{ahead}) / month{m_month}, m_day);
            break;
        // Steps have returned above; the case only completes the switch.
        case TKind::Step:
            break;
        }
        // A day found may be today with its time gone by, or earlier in this month or year; such a
        // day fails here and the next round goes on.
        if (comesAfterNow(day + timeOfDay))
            return day + timeOfDay;
    }
    return std::nullopt;
}
