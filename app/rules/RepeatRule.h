#pragma once

#include "AlarmFields.h"
#include "AlarmMoment.h"

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

// How an alarm repeats: the rule text of its record read as a rule. Texts are read without
// regard to case and with blanks free between words; Text() spells a rule the one way the list
// stores and shows it. Steps of minutes and hours count real time across the clocks' changes;
// days, weeks, months and years keep the alarm's local wall-clock time of day.
class TRepeatRule
{
public:
    // What the editor says when it cannot read a rule: that it could not, and a few rules it
    // takes, short enough for its warning panel.
    static constexpr const char *Accepted = "Rule not understood, e.g. daily, Mo,Fr";
    // The rule field's tooltip: rules of every kind.
    static constexpr const char *Examples =
        "Examples: daily, weekdays, Mo,We,Fr, every 8 h, monthly 31, "
        "monthly last Fr, monthly 2nd Mo, yearly 29.02, then until 31.12.2027";

    // The rule a text holds; nothing for "-" (once), a blank text and any text that is no rule.
    // `alarm` holds the numbers of the alarm's date, which `monthly` and `yearly` without a day
    // of their own take theirs from.
    static std::optional<TRepeatRule> Read(std::string_view text, const TAlarmFields &alarm);
    // Whether a text says the alarm rings once: "-" or a blank text.
    static bool IsOnce(std::string_view text);
    // The text to store for a typed one: "-" for "-" or a blank text, a rule's own spelling,
    // nothing for a text that is no rule.
    static std::optional<std::string> Canonical(std::string_view text, const TAlarmFields &alarm);
    // The two-letter English name of a moment's weekday, as the clock strip shows it: "Mo".
    static std::string WeekdayName(const TAlarmMoment &moment);

    std::string Text() const;
    // The rule's last day; none for a rule without one.
    const std::optional<std::chrono::year_month_day> &Until() const { return m_until; }
    // The first occurrence strictly after now of an alarm whose date and time are `alarm` and
    // that repeats by this rule; nothing when it would fall after the rule's last day. A step of
    // minutes or hours counts real time from the pass the alarm names (SecondPass) and gives the
    // clock's time then (SecondPass set in the hour that happens twice); any other rule the wall
    // time it names, which may lie in the hour the clocks skip.
    std::optional<TAlarmMoment> After(const TAlarmMoment &alarm, const TAlarmMoment &now) const;
    // The first occurrence of an alarm dated `alarm`: for named days, and for a weekday of the
    // month (monthly last Fr, monthly 2nd Mo), the first of them on or after its date, at its
    // time; for any other rule its own date and time.
    TAlarmMoment FirstRing(const TAlarmMoment &alarm) const;

private:
    enum class TKind
    {
        Weekdays,
        Weekly,
        Step,
        Monthly,
        MonthlyWeekday,
        Yearly,
    };
    enum class TUnit
    {
        Minutes,
        Hours,
        Days,
        Weeks,
    };

    bool readWords(std::string_view words, const TAlarmFields &alarm);
    bool readStep(std::string_view count, std::string_view unit);
    bool readWeekdayOfMonth(std::string_view words);
    std::chrono::sys_days weekdayOfMonth(std::chrono::year_month month) const;
    bool countsElapsedTime() const;
    std::chrono::sys_seconds afterElapsed(std::chrono::sys_seconds alarm, std::chrono::sys_seconds now) const;
    std::optional<std::chrono::sys_seconds> onWallClock(std::chrono::sys_seconds alarm,
                                                        std::chrono::seconds timeOfDay,
                                                        std::chrono::sys_seconds nowWall,
                                                        std::chrono::sys_seconds nowReal) const;
    std::chrono::seconds step() const;

    TKind m_kind = TKind::Weekdays;
    // Bit i stands for the weekday i days after Monday.
    unsigned m_weekdays = 0;
    TUnit m_unit = TUnit::Minutes;
    long long m_count = 0;
    unsigned m_day = 0;
    unsigned m_month = 0;
    // Of a month's weekdays: the first to the fourth, or LastOfMonth; m_weekday counts from Monday.
    static constexpr unsigned LastOfMonth = 5;
    unsigned m_ordinal = 0;
    unsigned m_weekday = 0;
    std::optional<std::chrono::year_month_day> m_until;
};
