#pragma once

#include <string>
#include <vector>

// Whether a clock of this user runs, on any display: what the command line tells a user whose
// alarm no clock would ring. Needs no display.
class TRunningClock
{
public:
    // The displays on which a clock of this user runs; empty when none runs.
    static std::vector<std::string> Displays();
    // For standard error after an alarm was added while no clock runs: one line and its break.
    static std::string NotRunningWarning();
};
