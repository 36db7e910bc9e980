#pragma once

#include <string>
#include <vector>

// The sounds of the freedesktop sound theme as installed, by the names libcanberra plays them by
// ("bell", "complete", "phone-incoming-call"): the theme's stereo folder in the user's and the
// system's data folders.
class TSoundTheme
{
public:
    // Every sound's name, sorted, each once.
    static std::vector<std::string> Sounds();
    static bool Has(const std::string &name);
};
