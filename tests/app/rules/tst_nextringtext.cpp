/*
 * Checks the line an alarm editor shows about the next ring, and the waiting time inside it,
 * against a fixed clock of 15.12.2026 09:05:30. The rows give time, date and rule as plain text;
 * text() packs them into an alarm and compares the whole wording. timeUntil() hands ready moments
 * to the waiting-time part alone, so rounding and left-out units are tested apart from the reading
 * of rules.
 */
#include "NextRingText.h"

#include "MomentText.h"

#include <QtTest>

// Lets a moment travel through a test data column, which stores its values as QVariant.
Q_DECLARE_METATYPE(TAlarmMoment)

// The editor's line naming the next ring of an alarm as entered.
class tst_NextRingText : public QObject
{
    Q_OBJECT

private slots:
    void text_data();
    void text();
    void timeUntil_data();
    void timeUntil();
};

void tst_NextRingText::text_data()
{
    QTest::addColumn<QString>("time");
    QTest::addColumn<QString>("date");
    QTest::addColumn<QString>("rule");
    QTest::addColumn<QString>("line");

    // Now is Tuesday 15.12.2026 09:05.
    // clang-format off
    QTest::newRow("once, to come") << "07:30" << "16.12.2026" << "-" << "Next: We 16.12.2026 07:30, in 22 h 25 min";
    // 09:05:00 is already 30 seconds gone at 09:05:30, yet the running minute still counts as now;
    // 09:04 in the next row has passed.
    QTest::newRow("once, this minute") << "09:05" << "15.12.2026" << "-" << "Next: Tu 15.12.2026 09:05, now";
    QTest::newRow("once, passed") << "09:04" << "15.12.2026" << "-" << "Next: now: 09:04 today has passed";
    // A passed day other than today is written out as a date.
    QTest::newRow("once, a year ago") << "07:30" << "15.12.2025" << "-" << "Next: now: 07:30 15.12.2025 has passed";
    QTest::newRow("repeating, to come") << "07:30" << "16.12.2026" << "weekdays" << "Next: We 16.12.2026 07:30, in 22 h 25 min";
    // 07:30 has gone by on the 15th too, so the 16th is next; the 22 h 24 min 30 s until then are
    // rounded up to 22 h 25 min.
    QTest::newRow("repeating, passed") << "07:30" << "14.12.2026" << "daily" << "Next: We 16.12.2026 07:30, in 22 h 25 min";
    QTest::newRow("repeating, earlier today") << "07:00" << "15.12.2026" << "weekdays" << "Next: We 16.12.2026 07:00, in 21 h 55 min";
    QTest::newRow("repeating, this minute") << "09:05" << "15.12.2026" << "daily" << "Next: Tu 15.12.2026 09:05, now";
    QTest::newRow("repeating step, passed") << "07:00" << "15.12.2026" << "every 8 h" << "Next: Tu 15.12.2026 15:00, in 5 h 55 min";
    QTest::newRow("named days from a day it skips") << "07:30" << "17.12.2026" << "Mo,We,Fr" << "Next: Fr 18.12.2026 07:30, in 2 d 22 h 25 min";
    // The rule's last day is the alarm's own date, so there is no later ring and the alarm is
    // reported as passed, like a single one.
    QTest::newRow("until passed, dated in the past") << "07:30" << "14.12.2026" << "daily until 14.12.2026" << "Next: now: 07:30 14.12.2026 has passed";
    QTest::newRow("until to come") << "07:30" << "16.12.2026" << "daily until 31.12.2026" << "Next: We 16.12.2026 07:30, in 22 h 25 min";
    // What the editor refuses says nothing: it never rings.
    QTest::newRow("a day the calendar lacks") << "07:30" << "29.02.2027" << "-" << "";
    QTest::newRow("a date without numbers") << "07:30" << "  .  .    " << "-" << "";
    QTest::newRow("an hour past the day's last") << "25:00" << "16.12.2026" << "-" << "";
    QTest::newRow("minutes past the hour's last") << "07:60" << "16.12.2026" << "-" << "";
    QTest::newRow("a time without numbers") << "  :  " << "16.12.2026" << "-" << "";
    QTest::newRow("31 April") << "07:30" << "31.04.2027" << "-" << "";
    QTest::newRow("a rule that cannot be read") << "07:30" << "16.12.2026" << "every day" << "";
    // An end before the alarm's date empties the line, unlike an end on that very date above.
    QTest::newRow("until before its date") << "07:30" << "16.12.2026" << "daily until 15.12.2026" << "";
    // clang-format on
}

void tst_NextRingText::text()
{
    QFETCH(QString, time);
    QFETCH(QString, date);
    QFETCH(QString, rule);
    // Schedule is filled by position: time, date, rule. Swapped strings would still compile.
    const TAlarm alarm{.Schedule = {time.toStdString(), date.toStdString(), rule.toStdString()}};

    QTEST(QString::fromStdString(TNextRingText::Of(alarm, at("15.12.2026 09:05:30"))), "line");
}

void tst_NextRingText::timeUntil_data()
{
    QTest::addColumn<TAlarmMoment>("moment");
    QTest::addColumn<QString>("text");
    // Now is 15.12.2026 09:05:30.
    QTest::newRow("seconds round up") << TAlarmMoment{2026, 12, 15, 9, 6, 0} << "in 1 min";
    QTest::newRow("whole hours") << TAlarmMoment{2026, 12, 15, 11, 5, 30} << "in 2 h";
    // 4 min 30 s become 5 min, and the zero hours between days and minutes are left out.
    QTest::newRow("days and minutes") << TAlarmMoment{2026, 12, 17, 9, 10, 0} << "in 2 d 5 min";
    QTest::newRow("days and hours") << TAlarmMoment{2026, 12, 18, 6, 5, 30} << "in 2 d 21 h";
    QTest::newRow("due already") << TAlarmMoment{2026, 12, 15, 9, 5, 30} << "now";
    // A moment behind the clock gives "now", not a negative wait.
    QTest::newRow("passed") << TAlarmMoment{2026, 12, 15, 9, 0, 0} << "now";
}

void tst_NextRingText::timeUntil()
{
    QFETCH(TAlarmMoment, moment);
    QTEST(QString::fromStdString(TNextRingText::TimeUntil(at("15.12.2026 09:05:30"), moment)), "text");
}

QTEST_GUILESS_MAIN(tst_NextRingText)
#include "tst_nextringtext.moc"
