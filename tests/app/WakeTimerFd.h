#pragma once

// A process's wake timer as the kernel shows it in /proc, for the tests of the wake helper.

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <optional>
#include <string_view>
#include <unistd.h>

// The moment the helper's wake timer is armed for, in seconds from now as the kernel counts it,
// read from /proc: 0 when it is not armed, none when the helper holds no wake timer. The kernel
// goes on showing the last moment of an alarm timer taken back; only the flags of the last
// setting (absolute, or none for a timer taken back) tell.
inline std::optional<qint64> armedIn(qint64 pid)
{
    const QString fds = QStringLiteral("/proc/%1/fd").arg(pid);
    for (const QString &fd : QDir(fds).entryList(QDir::System | QDir::NoDotAndDotDot)) {
        char target[64]{};
        if (readlink(QFile::encodeName(fds + '/' + fd).constData(), target, sizeof target - 1) < 0 ||
            std::string_view(target) != "anon_inode:[timerfd]")
            continue;
        QFile info(QStringLiteral("/proc/%1/fdinfo/%2").arg(pid).arg(fd));
        if (!info.open(QIODevice::ReadOnly))
            return std::nullopt;
        const QString text = QString::fromLatin1(info.readAll());
        const auto field = [&text](const char *pattern) {
            return QRegularExpression(pattern, QRegularExpression::MultilineOption).match(text);
        };
        const QRegularExpressionMatch value = field(R"(^it_value: \((\d+), \d+\)$)");
        if (!field("^clockid: 8$").hasMatch() || !value.hasMatch())
            return std::nullopt;
        if (field("^settime flags: 0*$").hasMatch())
            return 0;
        // The kernel shows what is left; a second under it is the moment's own second.
        return value.captured(1).toLongLong() + 1;
    }
    return std::nullopt;
}
