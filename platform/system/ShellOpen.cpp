#include "ShellOpen.h"

#include "Cp1251.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QProcess>
#include <QUrl>

bool TShellOpen::Open(const std::string &path)
{
    if (path.empty())
        return false;
    const QFileInfo file(TCp1251::ToUnicode(path));
    if (!file.exists())
        return false;
    // An absolute program path keeps QProcess from searching PATH for a bare name.
    if (file.isFile() && file.isExecutable() &&
        QProcess::startDetached(file.absoluteFilePath(), {}, file.absolutePath()))
        return true;
    return QDesktopServices::openUrl(QUrl::fromLocalFile(file.absoluteFilePath()));
}
