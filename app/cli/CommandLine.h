#pragma once

#include "Alarm.h"
#include "AlarmCheck.h"
#include "AlarmMoment.h"

#include <cstddef>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

class TAlarmStore;

// VeskClock's options, for a terminal, a script or a cron job: the alarms listed, added and
// removed and the clock's status told without a display, help and version, and the running clock's options
// or settings window shown. Arguments are UTF-8 text; alarms are checked as the alarm editor checks them.
class TCommandLine
{
public:
    // Exit statuses.
    static constexpr int Success = 0;
    // A full list, or a list that cannot be read or written.
    static constexpr int Failure = 1;
    // A wrong option or argument, or an entry the editor would refuse.
    static constexpr int Misuse = 2;

    enum class TAction
    {
        RunClock,
        ShowOptions,
        ShowSettings,
        Help,
        Version,
        List,
        Add,
        Remove,
        // Moves a repeating alarm on past its next ring, switched on still.
        Skip,
        // What the next alarm is and whether it will ring; exits Failure when it will not.
        Status,
        Refused,
    };

    struct TCommand
    {
        TAction Action = TAction::RunClock;
        // Add: the alarm, switched on.
        TAlarm Alarm{};
        // Remove and Skip: the alarm's number in List, from 1; for Remove the message it must
        // still carry when given (--expect), in the list's code page.
        std::size_t Number = 0;
        std::optional<std::string> Expect{};
        // Refused: what is wrong.
        std::string Error{};
    };

    // The command of the arguments (without the program's name). now decides the date of an
    // alarm given without one and the moment of --in; the probe looks up a program path.
    static TCommand Parse(const std::vector<std::string> &arguments, const TAlarmMoment &now,
                          const TAlarmCheck::TFileProbe &isExistingFile);

    // Carries out a command that needs no display (all but RunClock, ShowOptions and ShowSettings) on the
    // list, printing to out and err; the exit status, Failure when out could not be written. An alarm added
    // while no clock runs is added, and err says that it rings only while VeskClock runs.
    static int Run(const TCommand &command, TAlarmStore &alarms, std::ostream &out, std::ostream &err);

    // One line of List: number, on/off, time, date, rule, message, path and, last, the next ring
    // as seen from now ("21.12.2026 07:00", empty for an alarm that is off or rings no more),
    // tab-separated, the texts in UTF-8 with line breaks, tabs and backslashes escaped; a time
    // that happens twice names the pass it rings at ("02:10 CET", TAlarmSchedule::TimeNamingPass).
    static std::string ListLine(std::size_t number, const TAlarm &alarm, const TAlarmMoment &now);

    static std::string Usage();
};
