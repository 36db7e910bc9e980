#include "AlarmSchedule.h"

#include "DateTimeReader.h"
#include "LateRule.h"

#include <utility>

namespace {

using namespace std::chrono;

// A day the calendar lacks never comes: an alarm on it, kept from an older list, never rings,
// rather than at the start of the next day. Nor does a first ring after the rule's last day.
std::optional<sys_seconds> pointOf(const std::optional<TAlarmMoment> &moment,
                                   const std::optional<TRepeatRule> &repeat)
{
    if (!moment || !TDateTimeReader::DayExists(moment->Day, moment->Month, moment->Year))
        return std::nullopt;
    const sys_days day{year{moment->Year} / unsigned(moment->Month) / unsigned(moment->Day)};
    if (repeat && repeat->Until() && day > sys_days{*repeat->Until()})
        return std::nullopt;
    return moment->TimePoint();
}

} // namespace

TAlarmSchedule::TAlarmSchedule(std::string time, std::string date, std::string rule)
    : m_time(std::move(time)), m_date(std::move(date)), m_fields(TDateTimeReader::AlarmFields(m_time, m_date))
{
    readRule(std::move(rule));
}

TAlarmSchedule TAlarmSchedule::At(const TAlarmMoment &moment, std::string rule)
{
    return {TAlarmFields::TimeTextNamingPass(moment), TAlarmFields::DateText(moment), std::move(rule)};
}

// A time that names its pass already keeps it.
TAlarmSchedule TAlarmSchedule::Typed(std::string time, std::string date, std::string_view rule,
                                     const TAlarmMoment &now)
{
    TAlarmSchedule typed(std::move(time), std::move(date));
    typed.readRule(TRepeatRule::Canonical(rule, typed.m_fields).value_or(std::string(rule)));
    const std::optional<sys_seconds> nowAt = now.RealPoint();
    if (!typed.m_moment || !nowAt || !TDateTimeReader::PassOf(typed.m_time).empty())
        return typed;
    const std::optional<TAlarmMoment::TRealMoments> passes = typed.m_moment->RealMoments();
    if (!passes || passes->First == passes->Second)
        return typed;
    TAlarmMoment meant = *typed.m_moment;
    meant.SecondPass = *nowAt - passes->First >= TLateRule::OnTime;
    return {typed.WallTime() + " " + meant.PassName(), typed.m_date, typed.m_rule};
}

std::string TAlarmSchedule::WallTime() const
{
    return std::string(TDateTimeReader::WallTimeOf(m_time));
}

std::string TAlarmSchedule::TimeNamingPass() const
{
    const std::optional<TAlarmMoment> own = m_fields.Moment();
    if (!own || !TDateTimeReader::PassOf(m_time).empty())
        return m_time;
    const std::string pass = own->PassName();
    return pass.empty() ? m_time : m_time + " " + pass;
}

std::optional<sys_seconds> TAlarmSchedule::RealPoint() const
{
    if (!m_point)
        return std::nullopt;
    return m_moment->RealPoint();
}

// A monthly or yearly rule without a day of its own takes the alarm's; named days move the
// alarm's own moment to the first of them, while its date text stays as typed. The pass a time
// text names is that of the first ring.
void TAlarmSchedule::readRule(std::string rule)
{
    m_rule = std::move(rule);
    m_repeat = TRepeatRule::Read(m_rule, m_fields);
    m_moment = m_fields.Moment();
    if (m_moment && m_repeat)
        m_moment = m_repeat->FirstRing(*m_moment);
    if (m_moment)
        m_moment = m_moment->WithPassNamed(TDateTimeReader::PassOf(m_time));
    m_point = pointOf(m_moment, m_repeat);
}
