#pragma once

#include "Alarm.h"
#include "AlarmMoment.h"
#include "LoginStart.h"
#include "NotificationSettings.h"
#include "SoundServer.h"
#include "SoundVerdict.h"
#include "WakeOutlook.h"

#include <iosfwd>
#include <optional>
#include <string>
#include <utility>
#include <vector>

// What VeskClock --status tells: the next alarm and whether it will ring, from the list, the
// running clocks, the autostart folder, the wake timers and the settings. Needs no display.
class TClockStatus
{
public:
    // What the status is made of, gathered once and printed by Print.
    struct TFacts
    {
        // The alarm that rings next and when; none when no alarm is on or none rings again.
        std::optional<TAlarm> Next{};
        TAlarmMoment NextMoment{};
        // The displays on which a clock of this user runs (TRunningClock).
        std::vector<std::string> Displays{};
        TLoginStart::TState LoginStart = TLoginStart::TState::None;
        TWakeOutlook Wake{};
        bool Sound = true;
        // The sound settings, why the chosen sound cannot be played, and what the sound server
        // said; none when it was not asked (the sound is off).
        TNotificationSettings Settings{};
        std::string SoundProblem{};
        std::optional<TSoundServerState> Server{};
    };

    // The facts of the alarms at now, for the program at executable.
    static TFacts Gather(const std::vector<TAlarm> &alarms, const TAlarmMoment &now,
                         const std::string &executable);
    // The alarm that rings next among the alarms switched on, and when.
    static std::optional<std::pair<TAlarm, TAlarmMoment>> NextAlarm(const std::vector<TAlarm> &alarms,
                                                                    const TAlarmMoment &now);
    // Whether the next alarm will ring as far as the program can tell: there is one and a clock
    // runs to ring it. A machine that will not wake for it may still be awake then.
    static bool WillRing(const TFacts &facts) { return facts.Next && !facts.Displays.empty(); }
    // Whether an alarm will be heard, as the settings and the sound server tell.
    static TSoundVerdict Heard(const TFacts &facts);
    // One line each: the next alarm, the clock, the start at login, the wake from sleep, the
    // sound; then, when the sound server was asked, its output, the alarm stream and whether
    // the alarm will be heard.
    static void Print(const TFacts &facts, const TAlarmMoment &now, std::ostream &out);
};
