/*
 * Checks TLockWaitRule::RingsWithoutLock with a table of due times and current moments. The answer
 * turns to true once 60 s have passed since the due minute began, and stays false for an alarm not
 * yet due or with a time that cannot be read.
 */
#include "LockWaitRule.h"

#include <QtTest>

// Needed for the "now" column, since Qt Test stores and fetches cells by meta type.
Q_DECLARE_METATYPE(TAlarmMoment)

// When a due alarm stops waiting for the list's lock: a minute past its own minute.
class tst_LockWaitRule : public QObject
{
    Q_OBJECT

private slots:
    void ringsWithoutLock_data();
    void ringsWithoutLock();
};

void tst_LockWaitRule::ringsWithoutLock_data()
{
    QTest::addColumn<QString>("time");
    QTest::addColumn<QString>("date");
    QTest::addColumn<TAlarmMoment>("now");
    QTest::addColumn<bool>("rings");
    QTest::newRow("on its minute") << "09:00"
                                   << "15.12.2026" << TAlarmMoment{2026, 12, 15, 9, 0, 0} << false;
    QTest::newRow("59 s on") << "09:00"
                             << "15.12.2026" << TAlarmMoment{2026, 12, 15, 9, 0, 59} << false;
    // The limit itself belongs to ringing: 09:00:59 still waits, 09:01:00 does not.
    QTest::newRow("60 s on") << "09:00"
                             << "15.12.2026" << TAlarmMoment{2026, 12, 15, 9, 1, 0} << true;
    // From 23:59:00 to 00:00:00 is 60 s although day, month and year all change, so the fields
    // cannot be compared one by one.
    QTest::newRow("a minute on, across the year's end")
        << "23:59"
        << "31.12.2026" << TAlarmMoment{2027, 1, 1, 0, 0, 0} << true;
    QTest::newRow("30 s on, across the year's end")
        << "23:59"
        << "31.12.2026" << TAlarmMoment{2026, 12, 31, 23, 59, 30} << false;
    QTest::newRow("days late") << "07:30"
                               << "12.12.2026" << TAlarmMoment{2026, 12, 15, 9, 0, 0} << true;
    QTest::newRow("not yet due") << "09:05"
                                 << "15.12.2026" << TAlarmMoment{2026, 12, 15, 9, 0, 0} << false;
    // With no due minute to count from, the alarm does not ring without the lock.
    QTest::newRow("unreadable time") << "ab:cd"
                                     << "15.12.2026" << TAlarmMoment{2026, 12, 15, 9, 0, 0} << false;
}

void tst_LockWaitRule::ringsWithoutLock()
{
    QFETCH(QString, time);
    QFETCH(QString, date);
    QFETCH(TAlarmMoment, now);
    QFETCH(bool, rings);
    const TAlarm alarm{.Schedule = {time.toStdString(), date.toStdString()}, .InUse = true};
    QCOMPARE(TLockWaitRule::RingsWithoutLock(alarm, now), rings);
}

QTEST_APPLESS_MAIN(tst_LockWaitRule)
#include "tst_lockwaitrule.moc"
