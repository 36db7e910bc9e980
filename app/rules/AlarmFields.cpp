/*
 * Turns an alarm's number fields into a moment, and moments into the text an alarm holds.
 */
#include "AlarmFields.h"

#include <cstdio>

std::optional<TAlarmMoment> TAlarmFields::Moment() const
{
    if (!Complete())
        return std::nullopt;
    // Complete makes these reads valid but checks no ranges, so an hour of 24 is passed on as it
    // is.
    return TAlarmMoment{*Year, *Month, *Day, *Hour, *Minute, 0};
}

std::string TAlarmFields::TimeText(const TAlarmMoment &moment)
{
    char text[16];
    std::snprintf(text, sizeof text, "%02d:%02d", moment.Hour, moment.Minute);
    return text;
}

std::string TAlarmFields::DateText(const TAlarmMoment &moment)
{
    char text[32];
    std::snprintf(text, sizeof text, "%02d.%02d.%04d", moment.Day, moment.Month, moment.Year);
    return text;
}

std::string TAlarmFields::TimeTextNamingPass(const TAlarmMoment &moment)
{
    const std::string pass = moment.PassName();
    return pass.empty() ? TimeText(moment) : TimeText(moment) + " " + pass;
}
