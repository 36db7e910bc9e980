#include "AlarmSchedule.h"

#include "DateTimeReader.h"

#include <utility>

namespace {

// A day the calendar lacks never comes: an alarm on it, kept from an older list, never rings,
// rather than at the start of the next day.
std::optional<std::chrono::sys_seconds> pointOf(const std::optional<TAlarmMoment> &moment)
{
    if (!moment || !TDateTimeReader::DayExists(moment->Day, moment->Month, moment->Year))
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
    return {TAlarmFields::TimeText(moment), TAlarmFields::DateText(moment), std::move(rule)};
}

TAlarmSchedule TAlarmSchedule::Typed(std::string time, std::string date, std::string_view rule)
{
    TAlarmSchedule typed(std::move(time), std::move(date));
    typed.readRule(TRepeatRule::Canonical(rule, typed.m_fields).value_or(std::string(rule)));
    return typed;
}

// A monthly or yearly rule without a day of its own takes the alarm's; named days move the
// alarm's own moment to the first of them, while its date text stays as typed.
void TAlarmSchedule::readRule(std::string rule)
{
    m_rule = std::move(rule);
    m_repeat = TRepeatRule::Read(m_rule, m_fields);
    m_moment = m_fields.Moment();
    if (m_moment && m_repeat)
        m_moment = m_repeat->FirstRing(*m_moment);
    m_point = pointOf(m_moment);
}
