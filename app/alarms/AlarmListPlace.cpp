#include "AlarmListPlace.h"

#include "Application.h"
#include "Qfs_FileSystem.h"

#include <QDir>
#include <QFile>
#include <cstdlib>

namespace {

// An XDG base directory: the variable when it names an absolute path, else its default below
// the home folder.
std::string baseFolder(const char *variable, const char *fallback)
{
    const char *folder = std::getenv(variable);
    if (folder && folder[0] == '/')
        return folder;
    return QFile::encodeName(QDir::homePath()).toStdString() + fallback;
}

} // namespace

std::string TAlarmListPlace::Path()
{
    const std::string portable = TApplication::ExeFolder() + FileName;
    if (Qfs_FileSystem::FileExists(portable))
        return portable;
    return baseFolder("XDG_DATA_HOME", "/.local/share") + "/VeskClock/" + FileName;
}

std::string TAlarmListPlace::StateFolderAside()
{
    return StateFolder() + '/' + FileName + ".unsaved";
}

std::string TAlarmListPlace::StateFolder()
{
    return baseFolder("XDG_STATE_HOME", "/.local/state") + "/VeskClock";
}
