#pragma once

#include <QLoggingCategory>

// Diagnostics for developers of the system's services: off but for warnings unless
// QT_LOGGING_RULES switches them on (QT_LOGGING_RULES='veskclock.*=true').
// veskclock.channel: the single-instance channel's lock, sockets and messages.
Q_DECLARE_LOGGING_CATEGORY(lcChannel)
// veskclock.sound: the desktop's event sounds.
Q_DECLARE_LOGGING_CATEGORY(lcSound)
// veskclock.wake: the wake helper the clock starts where it may not set wake timers itself.
Q_DECLARE_LOGGING_CATEGORY(lcWake)
// veskclock.clock: the clock display's minute, and the instant it turned.
Q_DECLARE_LOGGING_CATEGORY(lcClock)
