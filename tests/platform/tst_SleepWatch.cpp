/*
 * Starts a private dbus-daemon for the whole test and checks which PrepareForSleep signals make
 * TSleepWatch call OnResume. One connection owns logind's name, another sends the same signal
 * without owning it, and the watch uses a third. The test listens on that third connection too, so
 * it knows that every signal has arrived before it judges the number of resumes.
 */
#include "SleepWatch.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QProcess>
#include <QStandardPaths>
#include <QtTest>

namespace {

// The signal names no destination, so the bus offers it to each connection with a matching rule;
// the two senders differ in nothing but the connection passed here.
void announce(QDBusConnection &bus, bool sleeping)
{
    QDBusMessage signal = QDBusMessage::createSignal(QStringLiteral("/org/freedesktop/login1"),
                                                     QStringLiteral("org.freedesktop.login1.Manager"),
                                                     QStringLiteral("PrepareForSleep"));
    signal << sleeping;
    QVERIFY(bus.send(signal));
}

} // namespace

// The news of a resume, on a bus of the test's own where a connection of the test owns logind's
// name: only logind's PrepareForSleep(false) counts.
class tst_SleepWatch : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void resumeFromLogindAlone();
    void withoutBusNothingListens();
    // Qt Test runs private slots without parameters, so the bool keeps this one from being taken
    // for a test.
    void heard(bool) { ++m_heard; }

private:
    int m_heard = 0;
    QProcess m_bus;
    QString m_address;
};

void tst_SleepWatch::initTestCase()
{
    if (QStandardPaths::findExecutable(QStringLiteral("dbus-daemon")).isEmpty())
        QSKIP("dbus-daemon is not installed (package dbus-daemon)");
    // --nofork keeps the daemon as the direct child that cleanupTestCase kills, and the address
    // arrives on standard output, where readLine picks it up.
    m_bus.start(QStringLiteral("dbus-daemon"), {"--session", "--nofork", "--print-address=1"});
    QVERIFY(m_bus.waitForStarted());
    QTRY_VERIFY(m_bus.canReadLine());
    m_address = QString::fromUtf8(m_bus.readLine()).trimmed();
}

void tst_SleepWatch::cleanupTestCase()
{
    m_bus.kill();
    m_bus.waitForFinished();
}

void tst_SleepWatch::resumeFromLogindAlone()
{
    QDBusConnection logind = QDBusConnection::connectToBus(m_address, QStringLiteral("logind"));
    QVERIFY(logind.registerService(QStringLiteral("org.freedesktop.login1")));
    QDBusConnection stranger = QDBusConnection::connectToBus(m_address, QStringLiteral("stranger"));
    TSleepWatch watch(QDBusConnection::connectToBus(m_address, QStringLiteral("clock")));
    QVERIFY(watch.IsListening());
    int resumes = 0;
    watch.OnResume = [&resumes] { ++resumes; };

    // Every announcement reaches the clock's connection, which the test hears as well.
    QDBusConnection clock(QStringLiteral("clock"));
    // Empty service and path match any sender, so the stranger's signal is counted as well.
    QVERIFY(clock.connect({}, {}, QStringLiteral("org.freedesktop.login1.Manager"),
                          QStringLiteral("PrepareForSleep"), this, SLOT(heard(bool))));
    announce(logind, false);
    announce(logind, true);
    announce(stranger, false);
    QTRY_COMPARE(m_heard, 3);
    QTRY_COMPARE(resumes, 1);
    // One more round of events gives a surplus call of OnResume the chance to show itself.
    QCoreApplication::processEvents();
    QCOMPARE(resumes, 1);
}

void tst_SleepWatch::withoutBusNothingListens()
{
    TSleepWatch watch(
        QDBusConnection::connectToBus(QStringLiteral("unix:path=/nonexistent/bus"), QStringLiteral("none")));
    QVERIFY(!watch.IsListening());
}

QTEST_GUILESS_MAIN(tst_SleepWatch)
#include "tst_SleepWatch.moc"
