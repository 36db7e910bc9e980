#pragma once

#include "DueTimer.h"

#include <string>

// Whether the computer will wake from sleep for the next alarm, and if not, why and what would
// allow it: a line of --status. The clock wakes the machine through its own due timer when it
// may (TDueTimer::ProbeWake), else through the wake helper veskclock-wake when that carries the
// capability cap_wake_alarm.
//
//     const TWakeOutlook outlook = TWakeOutlook::Judge(
//         TDueTimer::ProbeWake(), TWakeOutlook::LookAtHelper(helper), helper);
//     out << outlook.Sentence << '\n';
struct TWakeOutlook
{
    enum class TWaker
    {
        Clock,
        Helper,
        None,
    };

    enum class THelper
    {
        Missing,
        WithoutCapability,
        WithCapability,
        // With the capability, but a running clock gave up on it after it ended too often
        // (TWakeHelperProcess::StartsAtMost starts).
        GivenUp,
    };

    TWaker Waker = TWaker::None;
    std::string Sentence{};

    bool Wakes() const { return Waker != TWaker::None; }

    static TWakeOutlook Judge(TDueTimer::TWakeAccess clock, THelper helper, const std::string &helperPath);
    // Where the helper lies for the executable: <its folder>/../libexec/veskclock/veskclock-wake,
    // in an install as in the build tree.
    static std::string HelperPath(const std::string &executable);
    static THelper LookAtHelper(const std::string &helperPath);
    // A running clock notes that it gave up on its helper, in the state folder, for --status to
    // tell while that clock runs.
    static void NoteGivenUp();
    static std::string GivenUpNotePath();
    // The note is there, and the clock that wrote it runs.
    static bool GivenUpByARunningClock();
};
