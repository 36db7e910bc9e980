#pragma once

#include "AlarmMoment.h"

#include <optional>
#include <string>

// The numbers of an alarm's time (hh:mm) and date (dd.mm.yyyy), as TDateTimeReader reads them;
// a piece that holds no number is empty.
struct TAlarmFields
{
    std::optional<int> Hour{};
    std::optional<int> Minute{};
    std::optional<int> Day{};
    std::optional<int> Month{};
    std::optional<int> Year{};

    // Whether every piece holds a number.
    bool Complete() const { return Hour && Minute && Day && Month && Year; }
    // The moment the fields name, second 0; none unless they are complete.
    std::optional<TAlarmMoment> Moment() const;

    // The texts of a moment as an alarm holds them, with leading zeros: 07:05 and 03.02.2009.
    static std::string TimeText(const TAlarmMoment &moment);
    static std::string DateText(const TAlarmMoment &moment);
    // The time text that names the moment itself: TimeText, and for a wall time that happens twice
    // the name of its pass after a blank (TAlarmMoment::PassName): "02:10 CET".
    static std::string TimeTextNamingPass(const TAlarmMoment &moment);
};
