#pragma once

#include "AlarmMoment.h"

#include <QString>
#include <QtGlobal>
#include <cstdio>

// A moment written as the alarms' own texts put it: "dd.mm.yyyy hh:mm:ss".
inline TAlarmMoment at(const QString &text)
{
    TAlarmMoment moment;
    if (std::sscanf(text.toLatin1().constData(), "%d.%d.%d %d:%d:%d", &moment.Day, &moment.Month,
                    &moment.Year, &moment.Hour, &moment.Minute, &moment.Second) != 6)
        qFatal("bad moment %s", qPrintable(text));
    return moment;
}
