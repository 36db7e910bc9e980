#pragma once

#include "AlarmMoment.h"

#include <optional>
#include <string>
#include <string_view>

// The numbers an alarm's time text (hh:mm) and date text (dd.mm.yyyy) hold at their fixed
// character places. Each piece is a decimal number with blanks allowed in front; a piece that
// holds anything else, or that the text is too short for, holds no number.
struct TAlarmFields
{
    std::optional<int> Hour;
    std::optional<int> Minute;
    std::optional<int> Day;
    std::optional<int> Month;
    std::optional<int> Year;

    static TAlarmFields Read(std::string_view time, std::string_view date);
    // Whether every piece holds a number.
    bool Complete() const { return Hour && Minute && Day && Month && Year; }
    // The moment the fields name, second 0; none unless they are complete.
    std::optional<TAlarmMoment> Moment() const;

    // The texts of a moment as an alarm holds them, with leading zeros: 07:05 and 03.02.2009.
    static std::string TimeText(const TAlarmMoment &moment);
    static std::string DateText(const TAlarmMoment &moment);
};
