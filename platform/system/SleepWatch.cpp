#include "SleepWatch.h"

#include <QDBusConnection>
#include <QFileInfo>

namespace {

// Qt's bus library starts a thread of its own at its first use, even to learn there is no bus:
// the address is looked for first, as the library would look for it.
bool systemBusThere()
{
    return !qEnvironmentVariableIsEmpty("DBUS_SYSTEM_BUS_ADDRESS") ||
           QFileInfo::exists(QStringLiteral("/run/dbus/system_bus_socket")) ||
           QFileInfo::exists(QStringLiteral("/var/run/dbus/system_bus_socket"));
}

} // namespace

TSleepWatch::TSleepWatch()
{
    if (systemBusThere())
        listen(QDBusConnection::systemBus());
}

TSleepWatch::TSleepWatch(const QDBusConnection &bus)
{
    listen(bus);
}

void TSleepWatch::listen(const QDBusConnection &bus)
{
    if (!bus.isConnected())
        return;
    // The connection is shared and outlives this object, which Qt disconnects when it goes.
    QDBusConnection connection(bus);
    m_listening = connection.connect(QStringLiteral("org.freedesktop.login1"),
                                     QStringLiteral("/org/freedesktop/login1"),
                                     QStringLiteral("org.freedesktop.login1.Manager"),
                                     QStringLiteral("PrepareForSleep"), this, SLOT(prepareForSleep(bool)));
}

// True comes as the computer goes to sleep, false once it woke.
void TSleepWatch::prepareForSleep(bool sleeping)
{
    if (sleeping)
        return;
    if (const std::function<void()> handler = OnResume)
        handler();
}
