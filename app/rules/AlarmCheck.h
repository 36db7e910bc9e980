#pragma once

#include "Alarm.h"

#include <functional>
#include <optional>
#include <string>

// The alarm editor's checks of its input, in the order the user sees their warnings.
class TAlarmCheck
{
public:
    // Whether a path names an existing file; a folder does not count.
    using TFileProbe = std::function<bool(const std::string &path)>;

    // The field of the editor whose text a check refuses.
    enum class TField
    {
        Time,
        Date,
        Rule,
        Path,
    };

    // Why an input is refused: the field to mend and the warning that says what is wrong.
    struct TRefusal
    {
        TField Field;
        std::string Warning;
    };

    // What refuses an alarm's time, date, rule and program path, or nothing when the alarm is
    // accepted. The first failing check wins: time, day of the month, month, year, the day in
    // that year (29 February), rule (one TRepeatRule reads, "-" or blank, its last day not before
    // the alarm's date, nor before the first of the days it names), path. A piece that holds no number fails
    // its own check. The path is given to the probe as it stands; an empty one is accepted.
    static std::optional<TRefusal> Refusal(const TAlarm &alarm, const TFileProbe &isExistingFile);
    // The same checks of the time, date and rule alone: nothing when they name when the alarm
    // rings.
    static std::optional<TRefusal> ScheduleRefusal(const TAlarmSchedule &schedule);
    // Refusal's warning alone.
    static std::optional<std::string> Warning(const TAlarm &alarm, const TFileProbe &isExistingFile);
};
