#pragma once

#include <QObject>
#include <functional>

class QDBusConnection;

// Tells when the computer has resumed from sleep, as logind announces it on the system bus
// (org.freedesktop.login1.Manager's PrepareForSleep(false)), so that what came due meanwhile is
// looked at at once rather than at the next periodic check.
//
//     TSleepWatch watch;
//     watch.OnResume = [&] { checkWhatIsDue(); };
//
// Without a system bus (a container, a bare X session) it listens to nothing and says nothing.
class TSleepWatch : public QObject
{
    Q_OBJECT
public:
    // Listens on the system bus, where there is one.
    TSleepWatch();
    // Listens on the bus given.
    explicit TSleepWatch(const QDBusConnection &bus);

    bool IsListening() const { return m_listening; }

    // Called once for each resume.
    std::function<void()> OnResume;

private slots:
    void prepareForSleep(bool sleeping);

private:
    void listen(const QDBusConnection &bus);

    bool m_listening = false;
};
