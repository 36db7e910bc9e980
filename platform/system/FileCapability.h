#pragma once

#include <string>
#include <string_view>

// The file capabilities a program file carries (its security.capability attribute, as setcap
// writes it), for telling whether a helper has the power it needs.
class TFileCapability
{
public:
    // Whether the file grants cap_wake_alarm to whoever runs it, effective at once (+ep). False
    // for a missing file, a file without the attribute, and an attribute this code cannot read.
    static bool GrantsWakeAlarm(const std::string &path);
    // The same for the attribute's raw value.
    static bool AttributeGrantsWakeAlarm(std::string_view attribute);
};
