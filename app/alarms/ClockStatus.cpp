/*
 * Gathers the facts behind --status and prints them as lines of text. Gather looks once at the
 * alarms, the running clocks, the autostart folder, the wake helper, the settings and the sound
 * server; Print and Heard work from the TFacts it fills, so the text and the verdict rest on the
 * same look. Nothing is kept between calls. Alarm texts are stored in Windows-1251 and pass
 * through oneLine before they reach the output.
 */
#include "ClockStatus.h"

#include "AlarmFields.h"
#include "Cp1251.h"
#include "DueRule.h"
#include "DueTimer.h"
#include "NextRingText.h"
#include "NotificationSettings.h"
#include "RingSound.h"
#include "RunningClock.h"

#include <QString>
#include <chrono>
#include <cmath>
#include <ostream>
#include <utility>

namespace {

// Orders moments by real time. A moment without a real point counts as the epoch, 1970, and so
// sorts before any present-day one instead of failing.
std::chrono::sys_seconds timePoint(const TAlarmMoment &moment)
{
    return moment.RealPoint().value_or(std::chrono::sys_seconds{});
}

// The message in UTF-8 on one line.
std::string oneLine(const std::string &cp1251)
{
    // The list stores a line break as two characters, and one space takes the place of both, so a
    // message of two lines, Tea and Milk, comes out as "Tea Milk".
    return TCp1251::ToUnicode(cp1251).replace(QStringLiteral("\r\n"), QStringLiteral(" ")).toStdString();
}

std::string nextAlarmLine(const TClockStatus::TFacts &facts, const TAlarmMoment &now)
{
    // Gather fills NextMoment only together with Next, so it must not be read before this check.
    if (!facts.Next)
        return "Next alarm: none; no alarm is switched on that rings again";
    const TAlarm &alarm = *facts.Next;
    const std::string rule = alarm.Schedule.Rule() == "-" ? "once" : oneLine(alarm.Schedule.Rule());
    return "Next alarm: " + TAlarmFields::TimeTextNamingPass(facts.NextMoment) + ' ' +
           TAlarmFields::DateText(facts.NextMoment) + " \"" + oneLine(alarm.Text) + "\" (" + rule + "), " +
           TNextRingText::TimeUntil(now, facts.NextMoment);
}

std::string clockLine(const std::vector<std::string> &displays)
{
    if (displays.empty())
        return "Clock: not running; no alarm rings until it is started on the desktop ('VeskClock &')";
    std::string line = displays.size() == 1 ? "Clock: runs on display " : "Clock: runs on displays ";
    for (std::size_t i = 0; i < displays.size(); ++i)
        line += (i ? ", " : "") + displays[i];
    return line;
}

std::string loginStartLine(TLoginStart::TState state)
{
    switch (state) {
    case TLoginStart::TState::Own:
        return "Start at login: yes, while an alarm is on (StartAtLogin=false in the settings stops it)";
    case TLoginStart::TState::Users:
        return "Start at login: yes, by the user's own autostart entry";
    case TLoginStart::TState::Disabled:
        return "Start at login: no, the autostart entry is disabled";
    case TLoginStart::TState::None:
        break;
    }
    return "Start at login: no";
}

std::string percentText(double percent)
{
    // Rounded, since a bare cast cuts the fraction off: 49.7 gives 50 % and not 49 %.
    return std::to_string(static_cast<int>(std::lround(percent))) + " %";
}

std::string soundText(const TNotificationSettings &settings)
{
    std::string text = settings.SoundName.empty() ? "the alarm sound" : settings.SoundName;
    text += ", volume " + percentText(settings.Volume);
    if (settings.RiseSeconds > 0)
        text += ", rising over " + std::to_string(settings.RiseSeconds) + " s";
    return text;
}

void printServer(const TClockStatus::TFacts &facts, const TSoundServerState &server, std::ostream &out)
{
    out << "Sound chosen: " << soundText(facts.Settings) << '\n';
    // A server that could not be asked has no volume or mute state to show, so the problem stands
    // in their place.
    if (!server.Problem.empty()) {
        out << "Sound output: unknown, " << server.Problem << '\n';
        return;
    }
    out << "Sound output: " << server.Output << ", volume " << percentText(server.OutputPercent)
        << (server.OutputMuted ? ", muted" : ", not muted") << '\n';
    if (!server.AlarmStream)
        out << "Alarm stream: no volume of its own kept by the sound server\n";
    else
        out << "Alarm stream: volume " << percentText(server.AlarmStream->Percent)
            << (server.AlarmStream->Muted ? ", muted" : ", not muted") << '\n';
}

} // namespace

std::optional<std::pair<TAlarm, TAlarmMoment>> TClockStatus::NextAlarm(const std::vector<TAlarm> &alarms,
                                                                       const TAlarmMoment &now)
{
    std::optional<std::pair<TAlarm, TAlarmMoment>> next;
    for (const TAlarm &alarm : alarms) {
        if (!alarm.InUse)
            continue;
        const std::optional<TAlarmMoment> ring = TDueRule::NextRing(alarm, now);
        // The strict comparison keeps the earlier alarm of the list when two ring at the same
        // moment: with 08:00, 07:00 and 07:00 the second one is returned.
        if (ring && (!next || timePoint(*ring) < timePoint(next->second)))
            next = {alarm, *ring};
    }
    return next;
}

TClockStatus::TFacts TClockStatus::Gather(const std::vector<TAlarm> &alarms, const TAlarmMoment &now,
                                          const std::string &executable)
{
    TFacts facts;
    if (const auto next = NextAlarm(alarms, now)) {
        facts.Next = next->first;
        facts.NextMoment = next->second;
    }
    facts.Displays = TRunningClock::Displays();
    facts.LoginStart = TLoginStart::State(TLoginStart::Folder());
    const std::string helper = TWakeOutlook::HelperPath(executable);
    facts.Wake = TWakeOutlook::Judge(TDueTimer::ProbeWake(), TWakeOutlook::LookAtHelper(helper), helper);
    facts.Settings = TNotificationSettings::Read(TNotificationSettings::Path());
    facts.Sound = facts.Settings.Sound;
    // The sound server is asked only when the sound is on, so the settings have to be read first;
    // with the sound off SoundProblem stays empty and Server stays none.
    if (facts.Sound) {
        facts.SoundProblem = TRingSound::Of(facts.Settings.SoundName).Problem;
        facts.Server = TSoundServer::LookNow(TSoundServer::StatusPatience);
    }
    return facts;
}

void TClockStatus::Print(const TFacts &facts, const TAlarmMoment &now, std::ostream &out)
{
    out << nextAlarmLine(facts, now) << '\n'
        << clockLine(facts.Displays) << '\n'
        << loginStartLine(facts.LoginStart) << '\n'
        << "Wake from sleep: " << facts.Wake.Sentence << '\n'
        << "Sound: " << (facts.Sound ? "on" : "off") << '\n';
    if (facts.Server)
        printServer(facts, *facts.Server, out);
    // With the sound off the verdict is still printed, as it needs no server. With the sound on
    // and no server state there is nothing to base it on, and the output ends here.
    if (!facts.Server && facts.Sound)
        return;
    if (const TSoundVerdict verdict = Heard(facts); verdict.Heard)
        out << "Alarm heard: yes\n";
    else
        out << "Alarm heard: no, " << verdict.Cause << "; " << verdict.Help << '\n';
}

TSoundVerdict TClockStatus::Heard(const TFacts &facts)
{
    // An empty server state goes in when the server was not asked, which is the normal case with
    // the sound off.
    if (!facts.Sound || !facts.Server)
        return TSoundVerdict::Judge(facts.Sound, facts.SoundProblem, {});
    return TSoundVerdict::Judge(true, facts.SoundProblem, *facts.Server);
}
