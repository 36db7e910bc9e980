/*
 * Runs a table of repeat rules through TFirstRingRule::From and checks the date and time it leaves
 * in the alarm. Qt Test calls from() once per row of from_data(), pairing the two by name; a row
 * gives the schedule as entered, the moment of saving and the schedule expected back.
 * keepsAllButTheMoment() then compares a whole alarm, so a change to some other field shows up
 * too. The zone member is built with the test object, so it is in place before the first row, and
 * the rows around a clock change rely on it.
 */
#include "FirstRingRule.h"

#include "LocalZone.h"
#include "MomentText.h"

#include <QtTest>

// Where a repeating alarm starts when it is saved or switched on: its first ring at or after
// that moment, never a late ring for a time of day already past.
class tst_FirstRingRule : public QObject
{
    Q_OBJECT

private slots:
    void from_data();
    void from();
    void keepsAllButTheMoment();

private:
    // The clocks go forward on 28.03.2027 at 02:00 and back on 31.10.2027 at 03:00.
    TLocalZone m_zone{"Europe/Berlin"};
};

void tst_FirstRingRule::from_data()
{
    QTest::addColumn<QString>("time");
    QTest::addColumn<QString>("date");
    QTest::addColumn<QString>("rule");
    QTest::addColumn<QString>("savedAt");
    QTest::addColumn<QString>("stored");

    // 15.12.2026 is a Tuesday, 19.12.2026 a Saturday.
    // clang-format off
    QTest::newRow("daily, before its time") << "07:00" << "15.12.2026" << "daily" << "15.12.2026 06:59:59" << "15.12.2026 07:00";
    QTest::newRow("daily, at its time") << "07:00" << "15.12.2026" << "daily" << "15.12.2026 07:00:00" << "15.12.2026 07:00";
    // The ring counts as still to come for its whole minute: saved at 07:00:00 or 07:00:59 the
    // alarm keeps today's 07:00, and from 07:01:00 it moves to the 16th.
    QTest::newRow("daily, in its minute") << "07:00" << "15.12.2026" << "daily" << "15.12.2026 07:00:59" << "15.12.2026 07:00";
    QTest::newRow("daily, after its time") << "07:00" << "15.12.2026" << "daily" << "15.12.2026 07:01:00" << "16.12.2026 07:00";
    QTest::newRow("daily, dated long ago") << "07:00" << "01.01.2026" << "daily" << "15.12.2026 09:20:00" << "16.12.2026 07:00";
    // A date still ahead is kept as the start; the ring is not pulled forward to 07:00 on the
    // 16th.
    QTest::newRow("daily, dated ahead") << "07:00" << "24.12.2026" << "daily" << "15.12.2026 09:20:00" << "24.12.2026 07:00";
    QTest::newRow("weekdays, Saturday") << "07:00" << "19.12.2026" << "weekdays" << "19.12.2026 09:20:00" << "21.12.2026 07:00";
    QTest::newRow("weekdays, Friday after its time") << "07:00" << "18.12.2026" << "weekdays" << "18.12.2026 09:20:00" << "21.12.2026 07:00";
    QTest::newRow("weekdays, Tuesday before its time") << "07:00" << "15.12.2026" << "weekdays" << "15.12.2026 06:00:00" << "15.12.2026 07:00";
    // 17.12.2026 is a Thursday, which the rule leaves out, so the date moves to Friday although
    // 07:00 had not passed.
    QTest::newRow("named days, dated on a day it skips") << "07:00" << "17.12.2026" << "Mo,We,Fr" << "17.12.2026 06:00:00" << "18.12.2026 07:00";
    QTest::newRow("named days, after its time") << "07:00" << "16.12.2026" << "Mo,We,Fr" << "16.12.2026 07:30:00" << "18.12.2026 07:00";
    QTest::newRow("weekly, after its time") << "07:00" << "15.12.2026" << "weekly" << "15.12.2026 09:20:00" << "22.12.2026 07:00";
    QTest::newRow("weekly, before its time") << "07:00" << "15.12.2026" << "weekly" << "15.12.2026 06:20:00" << "15.12.2026 07:00";
    QTest::newRow("every 8 h") << "07:00" << "15.12.2026" << "every 8 h" << "15.12.2026 09:20:00" << "15.12.2026 15:00";
    // Steps count from the schedule's own start, not from the moment of saving: 07:00 plus five
    // half hours is 09:30, the first step after 09:20.
    QTest::newRow("every 30 min") << "07:00" << "15.12.2026" << "every 30 min" << "15.12.2026 09:20:00" << "15.12.2026 09:30";
    QTest::newRow("every 3 days") << "07:00" << "15.12.2026" << "every 3 days" << "16.12.2026 09:20:00" << "18.12.2026 07:00";
    // One step from 01.12. lands on 15.12. 07:00, already past at 09:20, so a second step gives
    // 29.12.
    QTest::newRow("every 2 weeks") << "07:00" << "01.12.2026" << "every 2 weeks" << "15.12.2026 09:20:00" << "29.12.2026 07:00";
    QTest::newRow("monthly 31, into February") << "07:00" << "31.01.2027" << "monthly 31" << "31.01.2027 09:20:00" << "28.02.2027 07:00";
    // The day comes from the rule, not from the date: February's 28th only stood in for the 31st,
    // and March returns to the 31st.
    QTest::newRow("monthly 31, from February") << "07:00" << "28.02.2027" << "monthly 31" << "28.02.2027 09:20:00" << "31.03.2027 07:00";
    QTest::newRow("monthly 15, before its time") << "07:00" << "15.12.2026" << "monthly 15" << "15.12.2026 06:00:00" << "15.12.2026 07:00";
    QTest::newRow("monthly, into the next year") << "07:00" << "15.12.2026" << "monthly 15" << "15.12.2026 09:20:00" << "15.01.2027 07:00";
    QTest::newRow("last Friday, before its time") << "07:00" << "18.12.2026" << "monthly last Fr" << "18.12.2026 06:00:00" << "25.12.2026 07:00";
    QTest::newRow("last Friday, on it after its time") << "07:00" << "25.12.2026" << "monthly last Fr" << "25.12.2026 09:20:00" << "29.01.2027 07:00";
    QTest::newRow("2nd Monday, at its time") << "07:00" << "14.12.2026" << "monthly 2nd Mo" << "14.12.2026 07:00:00" << "14.12.2026 07:00";
    QTest::newRow("last Sunday into the hour the clocks skip") << "02:30" << "01.03.2027" << "monthly last Su" << "01.03.2027 09:20:00" << "28.03.2027 02:30";
    // 2029 is a common year, so 28.02. stands in for the 29th.
    QTest::newRow("yearly 29.02") << "07:00" << "29.02.2028" << "yearly 29.02" << "29.02.2028 09:20:00" << "28.02.2029 07:00";
    // The clock never shows 02:30 on 28.03.2027, yet the stored text stays 02:30 and is not
    // shifted to 03:30.
    QTest::newRow("daily into the hour the clocks skip") << "02:30" << "27.03.2027" << "daily" << "27.03.2027 09:20:00" << "28.03.2027 02:30";
    // 02:30 comes twice on 31.10.2027; the stored time carries CEST, which names the first of the
    // two, still in summer time.
    QTest::newRow("daily into the hour that happens twice") << "02:30" << "30.10.2027" << "daily" << "30.10.2027 09:20:00" << "31.10.2027 02:30 CEST";
    // Hours are elapsed hours, not clock hours: 20:00 CET plus 8 h is 04:00 CET, which the clock
    // shows as 05:00 CEST. In the next row 20:00 CEST plus 8 h is 04:00 CEST, shown as 03:00 CET.
    QTest::newRow("every 8 h across the clocks going forward") << "20:00" << "27.03.2027" << "every 8 h" << "28.03.2027 01:00:00" << "28.03.2027 05:00";
    QTest::newRow("every 8 h across the clocks going back") << "20:00" << "30.10.2027" << "every 8 h" << "31.10.2027 01:00:00" << "31.10.2027 03:00";
    QTest::newRow("until to come") << "07:00" << "15.12.2026" << "daily until 31.12.2026" << "15.12.2026 09:20:00" << "16.12.2026 07:00";
    // Nothing left to ring, and a one-shot alarm: as saved, late.
    QTest::newRow("until passed") << "07:00" << "15.12.2026" << "daily until 15.12.2026" << "15.12.2026 09:20:00" << "15.12.2026 07:00";
    QTest::newRow("once, passed") << "07:00" << "15.12.2026" << "-" << "15.12.2026 09:20:00" << "15.12.2026 07:00";
    QTest::newRow("a rule no one reads") << "07:00" << "15.12.2026" << "every day" << "15.12.2026 09:20:00" << "15.12.2026 07:00";
    // clang-format on
}

void tst_FirstRingRule::from()
{
    QFETCH(QString, time);
    QFETCH(QString, date);
    QFETCH(QString, rule);
    QFETCH(QString, savedAt);
    const TAlarm alarm{.Schedule = {time.toStdString(), date.toStdString(), rule.toStdString()}};
    const TAlarm stored = TFirstRingRule::From(alarm, at(savedAt));
    // Date and time are joined in the order of the "stored" column, so a zone mark after the time
    // ends up at the end of the text.
    QTEST(QString::fromStdString(stored.Schedule.Date() + " " + stored.Schedule.Time()), "stored");
    QCOMPARE(stored.Schedule.Rule(), rule.toStdString());
}

// The message, path, state and id go with it, and the rule keeps its text.
void tst_FirstRingRule::keepsAllButTheMoment()
{
    const TAlarm alarm{.Id = 7,
                       .Schedule = {"07:00", "19.12.2026", "weekdays"},
                       .Text = "Wake up",
                       .Execute = "/usr/bin/xterm",
                       .InUse = true};
    TAlarm expected = alarm;
    // 19.12.2026 is a Saturday, so weekdays moves the date to Monday the 21st; the other fields
    // are those copied from the alarm.
    expected.Schedule = {"07:00", "21.12.2026", "weekdays"};
    QCOMPARE(TFirstRingRule::From(alarm, at("19.12.2026 09:20:00")), expected);
}

QTEST_GUILESS_MAIN(tst_FirstRingRule)
#include "tst_firstringrule.moc"
