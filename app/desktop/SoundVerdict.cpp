/*
 * Turns the sound settings and the sound server's state into a verdict with a cause and a remedy,
 * and that verdict into one line of text. Judge returns at the first obstacle it meets, so a later
 * one shows only once the earlier is gone.
 */
#include "SoundVerdict.h"

namespace {

TSoundVerdict notHeard(std::string cause, std::string help)
{
    return {.Heard = false, .Cause = std::move(cause), .Help = std::move(help)};
}

} // namespace

// The causes in the order a user would mend them: the program's own settings first, then the
// server, the output and the alarm's own stream.
TSoundVerdict TSoundVerdict::Judge(bool soundOn, const std::string &soundProblem,
                                   const TSoundServerState &server)
{
    if (!soundOn)
        return notHeard("Sound=false in the settings",
                        "set Sound=true or choose a sound in the settings window");
    // Built in place because notHeard leaves FallsBack false, and Warning picks its opening words
    // by that flag.
    if (!soundProblem.empty())
        return {.Heard = false,
                .FallsBack = true,
                .Cause = soundProblem,
                .Help = "the theme's alarm sound plays instead; choose another sound in the settings window"};
    if (!server.Problem.empty())
        return notHeard(server.Problem,
                        "start the sound server (PulseAudio, or PipeWire's PulseAudio service)");
    const std::string output = "the output " + server.Output;
    if (server.OutputMuted)
        return notHeard(output + " is muted", "unmute it in the sound settings");
    // The cast cuts the fraction, so 9.7 reads as 9 % and never as the accepted 10.
    if (server.OutputPercent < LeastOutputPercent)
        return notHeard(output + " is at " + std::to_string(static_cast<int>(server.OutputPercent)) + " %",
                        "raise its volume in the sound settings");
    if (server.AlarmStream && server.AlarmStream->Muted)
        return notHeard("the alarm stream is muted", "unmute VeskClock's alarm in the sound settings");
    // With no alarm stream both stream checks are skipped; under 0.5 is what rounds to 0 %.
    if (server.AlarmStream && server.AlarmStream->Percent < 0.5)
        return notHeard("the alarm stream is at 0 %", "raise VeskClock's alarm in the sound settings");
    return {};
}

std::string TSoundVerdict::Warning() const
{
    if (Heard)
        return {};
    return (FallsBack ? "Alarm sound: " : "Alarm not heard: ") + Cause + "; " + Help;
}
