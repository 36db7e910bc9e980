#include "ShellOpen.h"

#include "Cp1251.h"

#include <QDesktopServices>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QUrl>
#include <cerrno>
#include <cstring>
#include <unistd.h>

namespace {

TShellOpen::TResult refused(std::string reason)
{
    return {.Opened = false, .Reason = std::move(reason)};
}

// What the system says of the path: why it cannot be reached, or why a document cannot be read,
// before anything is handed to a program that would fail out of sight.
std::string unreachableReason(const QByteArray &localPath, bool document)
{
    if (access(localPath.constData(), document ? R_OK : F_OK) != 0)
        return TCp1251::FromUnicodeLossy(QString::fromLocal8Bit(std::strerror(errno)));
    return {};
}

} // namespace

TShellOpen::TResult TShellOpen::Open(const std::string &path)
{
    if (path.empty())
        return refused("no path is given");
    const QFileInfo file(TCp1251::ToUnicode(path));
    const bool program = file.isFile() && file.isExecutable();
    if (std::string reason = unreachableReason(QFile::encodeName(file.absoluteFilePath()), !program);
        !reason.empty())
        return refused(std::move(reason));
    // An absolute program path keeps QProcess from searching PATH for a bare name.
    if (program && QProcess::startDetached(file.absoluteFilePath(), {}, file.absolutePath()))
        return {.Opened = true, .Reason = {}};
    if (!QDesktopServices::openUrl(QUrl::fromLocalFile(file.absoluteFilePath())))
        return refused("no program of this desktop opens it");
    return {.Opened = true, .Reason = {}};
}
