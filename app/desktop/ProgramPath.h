#pragma once

#include <string>

// A program or document path of an alarm, as the desktop will open it.
class TProgramPath
{
public:
    // Whether the path (Windows-1251) names an existing file; a folder does not count.
    static bool Exists(const std::string &path);
};
