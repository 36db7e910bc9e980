/*
 * Defines the four categories the header declares; QtWarningMsg mutes debug and info messages by
 * default.
 */
#include "AppLog.h"

Q_LOGGING_CATEGORY(lcStorage, "veskclock.storage", QtWarningMsg)
Q_LOGGING_CATEGORY(lcInstance, "veskclock.instance", QtWarningMsg)
Q_LOGGING_CATEGORY(lcSettings, "veskclock.settings", QtWarningMsg)
Q_LOGGING_CATEGORY(lcAlarm, "veskclock.alarm", QtWarningMsg)
