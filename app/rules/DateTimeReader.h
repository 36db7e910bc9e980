#pragma once

#include "AlarmFields.h"

#include <chrono>
#include <optional>
#include <string_view>
#include <utility>

// The one reader of dates and times, wherever they come in as text: an alarm's time and date as
// the list file and the editor's fields hold them, a time and date typed on the command line,
// and the days a repeat rule names. Each spelling takes what it always took; whether a day
// exists is decided here alone: by the calendar (DayExists) for an alarm's date and a rule's last
// day, and for a yearly rule by the month alone, 29 February passing in every year.
class TDateTimeReader
{
public:
    // A whole number of one to `digits` decimal digits and nothing else.
    static std::optional<int> Number(std::string_view text, std::size_t digits);

    // An alarm's time (hh:mm) and date (dd.mm.yyyy) at their fixed character places. Each piece
    // is a decimal number with blanks allowed in front, as the editor's masks leave them; a piece
    // that holds anything else, or that the text is too short for, holds no number. The
    // separators are not read.
    static TAlarmFields AlarmFields(std::string_view time, std::string_view date);
    // What an alarm's time text holds after hh:mm, without the blanks around it: the pass it
    // names of a wall time that happens twice ("02:10 CET"); empty for none.
    static std::string_view PassOf(std::string_view time);
    // An alarm's time text without what PassOf reads: the wall time alone, hh:mm.
    static std::string_view WallTimeOf(std::string_view time);
    // A time typed as H:MM or HH:MM: the hour and minute; nothing for anything else.
    static std::optional<TAlarmFields> TypedTime(std::string_view text);
    // A date typed as D.M.YYYY, day and month with one digit or two: the day, month and year;
    // nothing for anything else. The day need not exist: the alarm checks say what is wrong
    // (TAlarmCheck), in the editor's words.
    static std::optional<TAlarmFields> TypedDate(std::string_view text);
    // A repeat rule's last day, D.M.Y with up to two digits for the day and the month and up to
    // four for the year, eight characters at least; nothing unless the calendar has that day.
    static std::optional<std::chrono::year_month_day> LastDay(std::string_view text);
    // A yearly rule's day and month, D.M with up to two digits for the day and four for the
    // month; nothing for anything else.
    static std::optional<std::pair<int, int>> DayOfYear(std::string_view text);

    // Whether the calendar has that day: 29 February only in a leap year.
    static bool DayExists(int day, int month, int year);
    // Whether some year has that day: 29 February counts. A yearly rule's day.
    static bool DayInSomeYear(int day, int month);
    // The most days a month (1 to 12) has in any year: 29 for February. The editor names it for a
    // day beyond it, and the year for 29 February of a common year.
    static int MostDaysIn(int month);
};
