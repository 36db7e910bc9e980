#pragma once

#include "AlarmFields.h"
#include "AlarmMoment.h"

#include <QString>
#include <QtGlobal>
#include <cstdio>
#include <optional>

// A moment written as the alarms' own texts put it: "dd.mm.yyyy hh:mm:ss".
inline TAlarmMoment at(const QString &text)
{
    TAlarmMoment moment;
    if (std::sscanf(text.toLatin1().constData(), "%d.%d.%d %d:%d:%d", &moment.Day, &moment.Month,
                    &moment.Year, &moment.Hour, &moment.Minute, &moment.Second) != 6)
        qFatal("bad moment %s", qPrintable(text));
    return moment;
}

// A moment the rules found, as "dd.mm.yyyy hh:mm", or "never" for none.
inline QString shown(const std::optional<TAlarmMoment> &moment)
{
    if (!moment)
        return "never";
    return QString::fromStdString(TAlarmFields::DateText(*moment) + " " + TAlarmFields::TimeText(*moment));
}
