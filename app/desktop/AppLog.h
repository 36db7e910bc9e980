#pragma once

#include <QLoggingCategory>

// The program's diagnostics for developers, by subject: off but for warnings unless
// QT_LOGGING_RULES switches them on (QT_LOGGING_RULES='veskclock.*=true'). What the user is to
// see goes through the window's footer or the command line instead.
// veskclock.storage: reading and saving the alarm list.
Q_DECLARE_LOGGING_CATEGORY(lcStorage)
// veskclock.instance: finding, answering and replacing a running instance.
Q_DECLARE_LOGGING_CATEGORY(lcInstance)
// veskclock.settings: the notification settings file.
Q_DECLARE_LOGGING_CATEGORY(lcSettings)
// veskclock.alarm: what a ringing alarm opens, and what it could not.
Q_DECLARE_LOGGING_CATEGORY(lcAlarm)
