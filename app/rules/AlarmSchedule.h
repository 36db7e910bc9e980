#pragma once

#include "AlarmFields.h"
#include "AlarmMoment.h"
#include "RepeatRule.h"

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

// When an alarm rings: its time (hh:mm), date (dd.mm.yyyy) and rule texts exactly as the list
// file keeps them, and what they say, read once when the value is made. The value never changes,
// so what it says always matches its texts; an alarm that moves gets a new one. The one place
// where an alarm's time and date texts are read.
class TAlarmSchedule
{
public:
    TAlarmSchedule() : TAlarmSchedule("", "", "") {}
    TAlarmSchedule(std::string time, std::string date, std::string rule = "");
    // The texts of a moment, with leading zeros, and a rule text kept as it is; the time names the
    // moment's pass when its wall time happens twice (TAlarmFields::TimeTextNamingPass).
    static TAlarmSchedule At(const TAlarmMoment &moment, std::string rule);
    // As typed in the editor or on the command line at now: a rule it can read is kept in the one
    // spelling the list stores (TRepeatRule::Canonical), any other text as typed. A wall time that
    // happens twice is given the name of the pass it means (TAlarmMoment::PassName): the first,
    // unless that one's minute was over at now, when the one to come is the second.
    static TAlarmSchedule Typed(std::string time, std::string date, std::string_view rule,
                                const TAlarmMoment &now);

    const std::string &Time() const { return m_time; }
    // The time text without the pass it may name: hh:mm, as the editor's time field holds it.
    std::string WallTime() const;
    // The time text naming the pass it rings at where the wall time alone leaves that open: as
    // stored when it names one, else, for a wall time that happens twice on the alarm's date, with
    // the name of its first pass ("02:10 CEST").
    std::string TimeNamingPass() const;
    const std::string &Date() const { return m_date; }
    const std::string &Rule() const { return m_rule; }

    // The numbers the time and date hold.
    const TAlarmFields &Fields() const { return m_fields; }
    // The alarm's own moment, second 0: its first ring, on the first of the named days on or after
    // its date for a rule that names days (TRepeatRule::FirstRing); none unless the time and date
    // hold all their numbers. Of a wall time that happens twice it is the pass the time text names
    // (SecondPass), else the first.
    const std::optional<TAlarmMoment> &Moment() const { return m_moment; }
    // That moment on the rules' time line (TAlarmMoment::TimePoint); none also for a day the
    // calendar lacks (29.02.2027, 00.01.2027, 31.04.2027), which never comes, and for a first ring
    // after the rule's last day (Mo until 02.04.2027 dated Thursday 01.04.2027). The editor and the
    // command line store neither; an older list may hold one.
    const std::optional<std::chrono::sys_seconds> &Point() const { return m_point; }
    // The real moment (UTC) the alarm first rings: its Moment, on the pass it names; none when
    // Point is none.
    std::optional<std::chrono::sys_seconds> RealPoint() const;
    // The time and date hold their numbers, but name a moment that never comes (Point): the
    // alarm never rings.
    bool NeverComes() const { return m_moment && !m_point; }
    // How the alarm repeats; none for one that rings once and for a rule text no rule reads.
    const std::optional<TRepeatRule> &Repeat() const { return m_repeat; }
    // Whether the rule text is "-", blank or a rule: the editor accepts no other.
    bool RuleReadable() const { return m_repeat || TRepeatRule::IsOnce(m_rule); }

    // Two schedules are the same when their texts are.
    bool operator==(const TAlarmSchedule &other) const
    {
        return m_time == other.m_time && m_date == other.m_date && m_rule == other.m_rule;
    }

private:
    void readRule(std::string rule);

    std::string m_time;
    std::string m_date;
    std::string m_rule;
    TAlarmFields m_fields;
    std::optional<TAlarmMoment> m_moment;
    std::optional<std::chrono::sys_seconds> m_point;
    std::optional<TRepeatRule> m_repeat;
};
