/*
 * Checks TLateRule against a table of due times and current moments: whether the alarm counts as
 * late, and which caption its notification gets. Both answers are taken for the same alarm and
 * moment, so the "due" part of the caption has to appear exactly in the rows marked late. The rows
 * cover the one-minute limit, midnight and the year's end, and dates or times that do not exist.
 */
#include "LateRule.h"

#include <QtTest>

// addColumn and QFETCH pass cells by meta type, so a type of this program has to be known to Qt
// before it can be a column.
Q_DECLARE_METATYPE(TAlarmMoment)

// Whether an alarm fired late, and the caption its notification shows.
class tst_LateRule : public QObject
{
    Q_OBJECT

private slots:
    void caption_data();
    void caption();
};

void tst_LateRule::caption_data()
{
    QTest::addColumn<QString>("time");
    QTest::addColumn<QString>("date");
    QTest::addColumn<TAlarmMoment>("now");
    QTest::addColumn<bool>("late");
    QTest::addColumn<QString>("caption");

    const QString dueAtNine = "Message - due 09:00 13.12.2026";
    // clang-format off
    QTest::newRow("on time") << "09:00" << "13.12.2026" << TAlarmMoment{2026, 12, 13, 9, 0, 0} << false << "Message";
    QTest::newRow("at the first check") << "09:00" << "13.12.2026" << TAlarmMoment{2026, 12, 13, 9, 0, 4} << false << "Message";
    QTest::newRow("59 s late") << "09:00" << "13.12.2026" << TAlarmMoment{2026, 12, 13, 9, 0, 59} << false << "Message";
    // Late starts at a full 60 s: 09:00:59 still gives the plain message, 09:01:00 adds the due
    // time.
    QTest::newRow("a minute late") << "09:00" << "13.12.2026" << TAlarmMoment{2026, 12, 13, 9, 1, 0} << true << dueAtNine;
    QTest::newRow("61 s late") << "09:00" << "13.12.2026" << TAlarmMoment{2026, 12, 13, 9, 1, 1} << true << dueAtNine;
    QTest::newRow("an hour late") << "09:00" << "13.12.2026" << TAlarmMoment{2026, 12, 13, 10, 0, 0} << true << dueAtNine;
    QTest::newRow("a day late, across midnight") << "23:59" << "12.12.2026" << TAlarmMoment{2026, 12, 13, 23, 59, 0} << true << "Message - due 23:59 12.12.2026";
    QTest::newRow("late into the new year") << "23:59" << "31.12.2026" << TAlarmMoment{2027, 1, 1, 0, 1, 0} << true << "Message - due 23:59 31.12.2026";
    // The caption writes the hour with two digits, so " 9:05" comes out as 09:05.
    QTest::newRow("blank before the hour") << " 9:05" << "13.12.2026" << TAlarmMoment{2026, 12, 13, 9, 30, 0} << true << "Message - due 09:05 13.12.2026";
    // A day the calendar lacks never comes, so it is never late; a time the day lacks passes
    // on the next real day.
    QTest::newRow("29.02 of a common year, a minute into March") << "23:00" << "29.02.2009" << TAlarmMoment{2009, 3, 1, 0, 1, 1} << false << "Message";
    // Late as soon as the 15th is over: at 00:05 on the 16th it already counts, without waiting
    // for 01:00, which is where 25 hours would end. The caption repeats 25:00 as entered.
    QTest::newRow("hour 25, on the next day") << "25:00" << "15.05.2009" << TAlarmMoment{2009, 5, 16, 0, 5, 0} << true << "Message - due 25:00 15.05.2009";
    QTest::newRow("31 April, on 1 May") << "00:00" << "31.04.2027" << TAlarmMoment{2027, 5, 1, 0, 0, 30} << false << "Message";
    // A schedule that cannot be read is not late even weeks after its date, and its caption stays
    // the plain message.
    QTest::newRow("time without numbers") << "ab:cd" << "13.12.2026" << TAlarmMoment{2027, 1, 1, 0, 0, 0} << false << "Message";
    QTest::newRow("month 0") << "09:00" << "13.00.2026" << TAlarmMoment{2027, 1, 1, 0, 0, 0} << false << "Message";
    // clang-format on
}

void tst_LateRule::caption()
{
    QFETCH(QString, time);
    QFETCH(QString, date);
    QFETCH(TAlarmMoment, now);
    QFETCH(bool, late);
    QFETCH(QString, caption);

    const TAlarm alarm{.Schedule = {time.toStdString(), date.toStdString()}, .InUse = true};
    QCOMPARE(TLateRule::IsLate(alarm, now), late);
    QCOMPARE(QString::fromStdString(TLateRule::Caption(alarm, now)), caption);
}

QTEST_APPLESS_MAIN(tst_LateRule)
#include "tst_laterule.moc"
