/*
 * Works out what to tell the user about waking the computer from sleep. LookAtHelper turns the
 * state of the wake helper into one of four answers, and Judge combines it with what the clock's
 * own timer may do into a waker and a ready sentence. The note of NoteGivenUp links two processes:
 * a running clock leaves its process id in the state folder, and a later --status reads it back
 * through GivenUpByARunningClock.
 */
#include "WakeOutlook.h"

#include "AlarmListPlace.h"
#include "AppLog.h"
#include "FileCapability.h"
#include "Qfs_FileSystem.h"
#include "WakeHelperProcess.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <cerrno>
#include <signal.h>
#include <unistd.h>

// The next clock starts its helper anew.
bool TWakeOutlook::GivenUpByARunningClock()
{
    QFile note(QFile::decodeName(GivenUpNotePath().c_str()));
    if (!note.open(QIODevice::ReadOnly))
        return false;
    bool number = false;
    const pid_t pid = note.readLine().trimmed().toInt(&number);
    // Signal 0 delivers nothing and only tests whether the process exists; EPERM means that it
    // does but belongs to another user. The test for a positive id must come first, because kill
    // takes 0 and negative ids as process groups.
    return number && pid > 0 && (::kill(pid, 0) == 0 || errno == EPERM);
}

TWakeOutlook TWakeOutlook::Judge(TDueTimer::TWakeAccess clock, THelper helper, const std::string &helperPath)
{
    using TAccess = TDueTimer::TWakeAccess;
    // The clock's own timer comes first: when it is allowed, or the kernel has no wake timers, the
    // helper's state makes no difference.
    if (clock == TAccess::Allowed)
        return {TWaker::Clock, "The computer wakes from sleep for it."};
    if (clock == TAccess::NotSupported)
        return {TWaker::None, "The computer will not wake from sleep for it: this system's kernel has no "
                              "wake timers."};
    if (helper == THelper::WithCapability)
        return {TWaker::Helper, "The computer wakes from sleep for it, through " + helperPath + "."};
    if (helper == THelper::GivenUp)
        return {TWaker::None,
                "The computer will not wake from sleep for it: the running clock gave up on its "
                "wake helper " +
                    helperPath + ", which ended " + std::to_string(TWakeHelperProcess::StartsAtMost) +
                    " times; a new start of the clock tries it again."};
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
    // The ".." is resolved in the text alone, so /usr/bin/VeskClock gives
    // /usr/libexec/veskclock/veskclock-wake.
    return QFile::encodeName(QDir::cleanPath(folder + "/../libexec/veskclock/veskclock-wake")).toStdString();
}

TWakeOutlook::THelper TWakeOutlook::LookAtHelper(const std::string &helperPath)
{
    if (!QFileInfo(QFile::decodeName(helperPath.c_str())).isExecutable())
        return THelper::Missing;
    if (!TFileCapability::GrantsWakeAlarm(helperPath))
        return THelper::WithoutCapability;
    // The note matters only for a helper that could otherwise do the work, so it is read last.
    return GivenUpByARunningClock() ? THelper::GivenUp : THelper::WithCapability;
}

std::string TWakeOutlook::GivenUpNotePath()
{
    return TAlarmListPlace::StateFolder() + "/wake-helper-given-up";
}

void TWakeOutlook::NoteGivenUp()
{
    const std::string path = GivenUpNotePath();
    Qfs_FileSystem::CreateFolderOf(path);
    QSaveFile note(QFile::decodeName(path.c_str()));
    // QSaveFile puts the new content in place at commit, so a reader never meets a half-written
    // id. A failure is only logged.
    if (!note.open(QIODevice::WriteOnly) || note.write(QByteArray::number(::getpid()) + '\n') < 0 ||
        !note.commit())
        qCWarning(lcStorage, "cannot note in %s that the wake helper was given up: %s", path.c_str(),
                  qPrintable(note.errorString()));
}
