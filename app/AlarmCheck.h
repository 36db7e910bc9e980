#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

// The alarm editor's checks of its input, in the order the user sees their warnings.
class TAlarmCheck
{
public:
    // Whether a path names an existing file; a folder does not count.
    using TFileProbe = std::function<bool(const std::string &path)>;

    // The warning to show for the editor's time, date and program path, or nothing when the input
    // is accepted. The first failing check wins: time, day of the month, month, year, path. A
    // piece that holds no number fails its own check. The path is tested as it stands; an empty
    // one is accepted.
    static std::optional<std::string> Warning(std::string_view time, std::string_view date,
                                              const std::string &execute,
                                              const TFileProbe &isExistingFile = IsExistingFile);

    // The probe on the real file system.
    static bool IsExistingFile(const std::string &path);
};
