/*
 * Defines the logging categories; messages below warning are dropped unless logging rules enable
 * them.
 */
#include "SystemLog.h"

Q_LOGGING_CATEGORY(lcChannel, "veskclock.channel", QtWarningMsg)
Q_LOGGING_CATEGORY(lcSound, "veskclock.sound", QtWarningMsg)
Q_LOGGING_CATEGORY(lcWake, "veskclock.wake", QtWarningMsg)
Q_LOGGING_CATEGORY(lcClock, "veskclock.clock", QtWarningMsg)
