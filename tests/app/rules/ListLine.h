#pragma once

#include "Alarm.h"

#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <vector>

// Alarm lists written as a line, for the tests of how lists change and merge.
namespace ListLine {

// A list in one line: "1A+ 2B-" is the alarm of id 1 with the message A, switched on, then the
// alarm of id 2 with the message B, switched off; ids are left out for the file's lists. Each ">"
// after the message moves the alarm on a day, as a firing does.
inline std::vector<TAlarm> list(const QString &line)
{
    std::vector<TAlarm> alarms;
    for (const QString &token : line.split(' ', Qt::SkipEmptyParts)) {
        const qsizetype textAt = token.indexOf(QRegularExpression("[A-Za-z]"));
        const QString text = token.mid(textAt, token.size() - textAt - 1);
        const qsizetype days = text.count('>');
        alarms.push_back({.Id = token.left(textAt).toUInt(),
                          .Schedule = {"07:30", QString("%1.12.2026").arg(15 + days).toStdString(), "-"},
                          .Text = text.left(text.size() - days).toStdString(),
                          .InUse = token.endsWith('+')});
    }
    return alarms;
}

inline QString line(const std::vector<TAlarm> &alarms)
{
    QStringList tokens;
    for (const TAlarm &alarm : alarms)
        tokens << (alarm.Id ? QString::number(alarm.Id) : QString()) + QString::fromStdString(alarm.Text) +
                      QString(QString::fromStdString(alarm.Schedule.Date()).left(2).toInt() - 15, '>') +
                      (alarm.InUse ? "+" : "-");
    return tokens.join(' ');
}

} // namespace ListLine
