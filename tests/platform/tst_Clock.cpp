/*
 * Drives a clock held in static state: a test sets a local moment, reads it back as calendar
 * parts, and then returns to the system's time. The conversion helper turns those parts into a
 * QDateTime so that they can be compared and printed. Because the state outlives a test function,
 * cleanup puts the real clock back after each one.
 */
#include "Clock.h"

#include <QTest>

namespace {

// DayOfWeek is not carried over: parts that differ only in the weekday give the same QDateTime, so
// tests must compare it separately.
QDateTime ToQDateTime(const TDateTime &parts)
{
    return QDateTime(QDate(parts.Year, parts.Month, parts.Day),
                     QTime(parts.Hour, parts.Minute, parts.Second, parts.MSec));
}

} // namespace

class ClockTest : public QObject
{
    Q_OBJECT
private slots:
    void cleanup();
    void setNowGivesItsParts_data();
    void setNowGivesItsParts();
    void setTimeStaysUntilChanged();
    void useSystemClockReturnsToRealTime();
    void elapsedIgnoresTheLocalTime();
};

void ClockTest::cleanup()
{
    TClock::UseSystemClock();
}

void ClockTest::setNowGivesItsParts_data()
{
    QTest::addColumn<QDateTime>("moment");
    QTest::addColumn<TDateTime>("parts");

    const QTime time(7, 8, 9, 10);
    const char *days[] = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};
    for (int day = 0; day < 7; ++day) {
        // 13 December 2026 is a Sunday, so day 0 expects DayOfWeek 1, and day 6, Saturday the
        // 19th, expects 7.
        QTest::newRow(days[day]) << QDateTime(QDate(2026, 12, 13 + day), time)
                                 << TDateTime{2026, 12, 13 + day, 7, 8, 9, 10, day + 1};
    }
    QTest::newRow("leap day, last millisecond") << QDateTime(QDate(2024, 2, 29), QTime(23, 59, 59, 999))
                                                << TDateTime{2024, 2, 29, 23, 59, 59, 999, 5};
    QTest::newRow("new year midnight")
        << QDateTime(QDate(2000, 1, 1), QTime(0, 0)) << TDateTime{2000, 1, 1, 0, 0, 0, 0, 7};
}

void ClockTest::setNowGivesItsParts()
{
    QFETCH(QDateTime, moment);
    QFETCH(TDateTime, parts);

    TClock::SetNow(moment);
    const TDateTime now = TClock::Now();
    QCOMPARE(ToQDateTime(now), ToQDateTime(parts));
    QCOMPARE(now.DayOfWeek, parts.DayOfWeek);
    QVERIFY(now == parts);
}

void ClockTest::setTimeStaysUntilChanged()
{
    const QDateTime first(QDate(2026, 3, 1), QTime(12, 0));
    TClock::SetNow(first);
    QCOMPARE(ToQDateTime(TClock::Now()), first);
    // A second read gives the same moment: reading neither advances the set time nor uses it up.
    QCOMPARE(ToQDateTime(TClock::Now()), first);

    const QDateTime second(QDate(2026, 3, 1), QTime(12, 5));
    TClock::SetNow(second);
    QCOMPARE(ToQDateTime(TClock::Now()), second);
}

void ClockTest::useSystemClockReturnsToRealTime()
{
    TClock::SetNow(QDateTime(QDate(2001, 1, 1), QTime(0, 0)));
    TClock::UseSystemClock();

    // The reading must lie between two system readings; a leftover 2001 would fall below the
    // first.
    const QDateTime before = QDateTime::currentDateTime();
    const QDateTime now = ToQDateTime(TClock::Now());
    const QDateTime after = QDateTime::currentDateTime();
    QVERIFY2(before <= now && now <= after, qPrintable(now.toString(Qt::ISODateWithMs)));
}

// The elapsed time runs on whatever the local time does, and a test may set both.
void ClockTest::elapsedIgnoresTheLocalTime()
{
    TClock::SetElapsed(std::chrono::minutes(5));
    TClock::SetNow(QDateTime(QDate(2026, 10, 25), QTime(2, 0)));
    QCOMPARE(TClock::Elapsed(), std::chrono::milliseconds(std::chrono::minutes(5)));
    TClock::UseSystemClock();
    const std::chrono::milliseconds first = TClock::Elapsed();
    QTest::qWait(20);
    // The wait lets the strict comparison hold, as two immediate readings could share a
    // millisecond.
    QVERIFY(TClock::Elapsed() > first);
}

QTEST_GUILESS_MAIN(ClockTest)
#include "tst_Clock.moc"
