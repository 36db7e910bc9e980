/*
 * Chooses where the alarm list lives: a list already lying beside the executable wins, otherwise
 * the path is in the user's data folder, whether or not a list exists there yet.
 */
#include "AlarmListPlace.h"

#include "Application.h"
#include "Qfs_FileSystem.h"

#include <QDir>
#include <QFile>
#include <cstdlib>

namespace {

std::string dataHome()
{
    const char *xdgDataHome = std::getenv("XDG_DATA_HOME");
    // The XDG rules accept absolute paths only, so a relative or empty value falls through to the
    // home folder.
    if (xdgDataHome && xdgDataHome[0] == '/')
        return xdgDataHome;
    return QFile::encodeName(QDir::homePath()).toStdString() + "/.local/share";
}

} // namespace

std::string TAlarmListPlace::Path()
{
    const std::string portable = TApplication::ExeFolder() + FileName;
    if (Qfs_FileSystem::FileExists(portable))
        return portable;
    return dataHome() + "/VeskClock/" + FileName;
}
