/*
 * Turns date and time texts into numbers in two ways. An alarm's stored texts are cut at fixed
 * character places, so a bad piece costs only its own number; typed texts and rule days are split
 * at their separators, and one bad piece refuses the whole text. Both ways end in the same digit
 * check, which judges no ranges: a typed 25:70 reads as 25 and 70. Whether a day exists is a
 * separate question, put to the calendar of std::chrono.
 */
#include "DateTimeReader.h"

#include <vector>

namespace {

using namespace std::chrono;

// A leap year has every day that any year has.
constexpr int LeapYear = 2000;
// hh:mm
constexpr std::size_t kWallTimeLength = 5;

// The pieces of a text between its separators; one piece for a text without any.
std::vector<std::string_view> piecesOf(std::string_view text, char separator)
{
    // Empty pieces are kept, so 1..2027 gives three pieces and Number then refuses the middle one.
    // The pieces are views into text and last no longer than its characters.
    std::vector<std::string_view> pieces;
    for (std::size_t at = text.find(separator); at != std::string_view::npos; at = text.find(separator)) {
        pieces.push_back(text.substr(0, at));
        text.remove_prefix(at + 1);
    }
    pieces.push_back(text);
    return pieces;
}

// The number in text[first, first + length), blanks allowed in front, counting places from 0.
std::optional<int> numberAt(std::string_view text, std::size_t first, std::size_t length)
{
    // Checked before substr, which throws when first lies past the end. The year, four places from
    // 6, needs a text of at least ten characters.
    if (text.size() < first + length)
        return std::nullopt;
    std::string_view piece = text.substr(first, length);
    while (!piece.empty() && piece.front() == ' ')
        piece.remove_prefix(1);
    return TDateTimeReader::Number(piece, length);
}

// The day, month and year of D.M.Y: day and month with one digit or two, the year with
// `leastYearDigits` to four.
std::optional<TAlarmFields> dottedDate(std::string_view text, std::size_t leastYearDigits)
{
    const std::vector<std::string_view> pieces = piecesOf(text, '.');
    if (pieces.size() != 3 || pieces[2].size() < leastYearDigits)
        return std::nullopt;
    TAlarmFields date{.Day = TDateTimeReader::Number(pieces[0], 2),
                      .Month = TDateTimeReader::Number(pieces[1], 2),
                      .Year = TDateTimeReader::Number(pieces[2], 4)};
    if (!date.Day || !date.Month || !date.Year)
        return std::nullopt;
    return date;
}

} // namespace

std::optional<int> TDateTimeReader::Number(std::string_view text, std::size_t digits)
{
    // The limit counts leading zeros too, and at the two or four digits asked for here it keeps
    // value far from overflowing an int.
    if (text.empty() || text.size() > digits)
        return std::nullopt;
    int value = 0;
    for (char character : text) {
        if (character < '0' || character > '9')
            return std::nullopt;
        value = value * 10 + (character - '0');
    }
    return value;
}

TAlarmFields TDateTimeReader::AlarmFields(std::string_view time, std::string_view date)
{
    return {numberAt(time, 0, 2), numberAt(time, 3, 2), numberAt(date, 0, 2), numberAt(date, 3, 2),
            numberAt(date, 6, 4)};
}

std::string_view TDateTimeReader::PassOf(std::string_view time)
{
    // WallTimeOf is never longer than time, so a text shorter than hh:mm leaves an empty rest
    // rather than an exception.
    std::string_view pass = time.substr(WallTimeOf(time).size());
    while (!pass.empty() && pass.front() == ' ')
        pass.remove_prefix(1);
    while (!pass.empty() && pass.back() == ' ')
        pass.remove_suffix(1);
    return pass;
}

std::string_view TDateTimeReader::WallTimeOf(std::string_view time)
{
    return time.substr(0, kWallTimeLength);
}

std::optional<TAlarmFields> TDateTimeReader::TypedTime(std::string_view text)
{
    const std::vector<std::string_view> pieces = piecesOf(text, ':');
    // The hour may have one digit, the minutes need both: 7:05 is read, 7:5 is not.
    if (pieces.size() != 2 || pieces[1].size() != 2)
        return std::nullopt;
    TAlarmFields time{.Hour = Number(pieces[0], 2), .Minute = Number(pieces[1], 2)};
    if (!time.Hour || !time.Minute)
        return std::nullopt;
    return time;
}

std::optional<TAlarmFields> TDateTimeReader::TypedDate(std::string_view text)
{
    return dottedDate(text, 4);
}

std::optional<year_month_day> TDateTimeReader::LastDay(std::string_view text)
{
    const std::optional<TAlarmFields> date = dottedDate(text, 1);
    // Eight characters let 1.4.2027 through and refuse 1.4.27. The test for a missing date must
    // come first, as DayExists is handed its three numbers.
    if (!date || text.size() < 8 || !DayExists(*date->Day, *date->Month, *date->Year))
        return std::nullopt;
    return year{*date->Year} / unsigned(*date->Month) / unsigned(*date->Day);
}

std::optional<std::pair<int, int>> TDateTimeReader::DayOfYear(std::string_view text)
{
    const std::vector<std::string_view> pieces = piecesOf(text, '.');
    if (pieces.size() != 2)
        return std::nullopt;
    const std::optional<int> day = Number(pieces[0], 2);
    const std::optional<int> month = Number(pieces[1], 4);
    if (!day || !month)
        return std::nullopt;
    return std::pair(*day, *month);
}

bool TDateTimeReader::DayExists(int day, int month, int year)
{
    // The month's range is tested before the conversion because DayOfYear can return one as high
    // as 9999, while std::chrono::month holds values reliably only up to 255.
    return month >= 1 && month <= 12 && day >= 1 &&
           year_month_day{std::chrono::year{year}, std::chrono::month{unsigned(month)},
                          std::chrono::day{unsigned(day)}}
               .ok();
}

bool TDateTimeReader::DayInSomeYear(int day, int month)
{
    return DayExists(day, month, LeapYear);
}

int TDateTimeReader::MostDaysIn(int month)
{
    // The month must be 1 to 12, for std::chrono gives no defined last day otherwise; 4 gives 30.
    return int(unsigned((year{LeapYear} / std::chrono::month{unsigned(month)} / last).day()));
}
