#include "WakeOutlook.h"

#include "FileCapability.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

TWakeOutlook TWakeOutlook::Judge(TDueTimer::TWakeAccess clock, THelper helper, const std::string &helperPath)
{
    using TAccess = TDueTimer::TWakeAccess;
    if (clock == TAccess::Allowed)
        return {TWaker::Clock, "The computer wakes from sleep for it."};
    if (clock == TAccess::NotSupported)
        return {TWaker::None, "The computer will not wake from sleep for it: this system's kernel has no "
                              "wake timers."};
    if (helper == THelper::WithCapability)
        return {TWaker::Helper, "The computer wakes from sleep for it, through " + helperPath + "."};
    const std::string why = "The computer will not wake from sleep for it: VeskClock may not set wake "
                            "timers (it lacks the capability cap_wake_alarm)";
    if (helper == THelper::WithoutCapability)
        return {TWaker::None, why + ", nor may its helper " + helperPath +
                                  "; as root, `setcap cap_wake_alarm+ep " + helperPath + "` would allow it."};
    return {TWaker::None,
            why + " and its helper " + helperPath +
                " is not installed; VeskClock's Debian package installs it with the capability."};
}

std::string TWakeOutlook::HelperPath(const std::string &executable)
{
    const QString folder = QFileInfo(QFile::decodeName(executable.c_str())).absolutePath();
    return QFile::encodeName(QDir::cleanPath(folder + "/../libexec/veskclock/veskclock-wake")).toStdString();
}

TWakeOutlook::THelper TWakeOutlook::LookAtHelper(const std::string &helperPath)
{
    if (!QFileInfo(QFile::decodeName(helperPath.c_str())).isExecutable())
        return THelper::Missing;
    return TFileCapability::GrantsWakeAlarm(helperPath) ? THelper::WithCapability
                                                        : THelper::WithoutCapability;
}
