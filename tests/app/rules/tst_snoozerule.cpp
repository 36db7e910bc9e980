/*
 * Pins down when a snoozed alarm rings again and what becomes of the rest of it. Table rows send a
 * moment and a number of minutes through TSnoozeRule, and the resulting time and date are compared
 * as text. Further tests check that the other fields survive, that a repeating rule turns into a
 * single ring, and that a moment with month 0 comes back untouched. The moments are written out as
 * text, so the results do not hang on today's date.
 */
#include "SnoozeRule.h"

#include "MomentText.h"

#include <QtTest>
#include <tuple>

// When a put-off alarm rings again, across the calendar's edges.
class tst_SnoozeRule : public QObject
{
    Q_OBJECT

private slots:
    void later_data();
    void later();
    void snoozedKeepsTheAlarmAndSwitchesItOn();
    void repeatingAlarmSnoozesAsAOneShotCopy_data();
    void repeatingAlarmSnoozesAsAOneShotCopy();
    void momentWithoutMonthStaysAsItIs();
};

void tst_SnoozeRule::later_data()
{
    QTest::addColumn<QString>("now");
    QTest::addColumn<int>("minutes");
    QTest::addColumn<QString>("time");
    QTest::addColumn<QString>("date");

    // clang-format off
    QTest::newRow("noon") << "15.05.2009 12:00:00" << 5 << "12:05" << "15.05.2009";
    // Seconds are cut off, not rounded: 12:00:59 and five minutes make 12:05:59, which is stored
    // as 12:05.
    QTest::newRow("seconds dropped") << "15.05.2009 12:00:59" << 5 << "12:05" << "15.05.2009";
    QTest::newRow("into the next hour") << "15.05.2009 12:57:00" << 5 << "13:02" << "15.05.2009";
    QTest::newRow("last minute of the day") << "15.05.2009 23:54:30" << 5 << "23:59" << "15.05.2009";
    QTest::newRow("over midnight") << "15.05.2009 23:58:00" << 5 << "00:03" << "16.05.2009";
    // 23:55 and five minutes reach exactly 24:00, which must be written as 00:00 of the following
    // day.
    QTest::newRow("onto midnight") << "15.05.2009 23:55:00" << 5 << "00:00" << "16.05.2009";
    QTest::newRow("end of a 30-day month") << "30.04.2009 23:56:00" << 5 << "00:01" << "01.05.2009";
    QTest::newRow("end of a 31-day month") << "31.05.2009 23:59:00" << 5 << "00:04" << "01.06.2009";
    QTest::newRow("end of the year") << "31.12.2009 23:58:00" << 5 << "00:03" << "01.01.2010";
    QTest::newRow("28 February of a leap year") << "28.02.2012 23:57:00" << 5 << "00:02" << "29.02.2012";
    QTest::newRow("29 February of a leap year") << "29.02.2012 23:55:10" << 5 << "00:00" << "01.03.2012";
    QTest::newRow("28 February of a common year") << "28.02.2009 23:57:00" << 5 << "00:02" << "01.03.2009";
    // 2100 divides by 4 and by 100 but not by 400, so it has no 29 February.
    QTest::newRow("28 February of 2100, a common year") << "28.02.2100 23:59:00" << 5 << "00:04" << "01.03.2100";
    QTest::newRow("one minute") << "15.05.2009 12:00:59" << 1 << "12:01" << "15.05.2009";
    QTest::newRow("ten minutes") << "15.05.2009 12:00:30" << 10 << "12:10" << "15.05.2009";
    QTest::newRow("ten minutes over midnight") << "15.05.2009 23:55:00" << 10 << "00:05" << "16.05.2009";
    QTest::newRow("an hour into the next hour") << "15.05.2009 12:30:45" << 60 << "13:30" << "15.05.2009";
    // The hour, day, month and year all carry over in one step here.
    QTest::newRow("an hour over the year's end") << "31.12.2009 23:01:00" << 60 << "00:01" << "01.01.2010";
    QTest::newRow("an hour onto 29 February") << "28.02.2012 23:30:00" << 60 << "00:30" << "29.02.2012";
    // clang-format on
}

void tst_SnoozeRule::later()
{
    QFETCH(QString, now);
    QFETCH(int, minutes);
    // An empty alarm will do, since only the time and date of the result are looked at.
    const TAlarm snoozed = TSnoozeRule::Snoozed({}, at(now), minutes);
    QTEST(QString::fromStdString(snoozed.Schedule.Time()), "time");
    QTEST(QString::fromStdString(snoozed.Schedule.Date()), "date");
    // The schedule's time text has no place for seconds, so the zero is checked on the moment
    // itself.
    QCOMPARE(TSnoozeRule::Later(at(now), minutes).Second, 0);
}

void tst_SnoozeRule::snoozedKeepsTheAlarmAndSwitchesItOn()
{
    const TAlarm rung{.Id = 7,
                      .Schedule = {"11:30", "14.05.2009", "-"},
                      .Text = "Tea\r\nnow",
                      .Execute = "/usr/bin/true",
                      .InUse = false};
    // Starting from a copy means the result may differ from the alarm that rang in its schedule
    // and its switch alone; a changed Id, Text or Execute would show.
    TAlarm expected = rung;
    expected.Schedule = {"12:05", "15.05.2009", "-"};
    expected.InUse = true;
    QCOMPARE(TSnoozeRule::Snoozed(rung, at("15.05.2009 12:00:00"), 5), expected);
}

// A repeating alarm's row keeps its next occurrence: what is put off is a copy that rings once.
// A rule the program cannot read rings once, so its alarm is put off in its row as it is.
void tst_SnoozeRule::repeatingAlarmSnoozesAsAOneShotCopy_data()
{
    QTest::addColumn<QString>("rule");
    QTest::addColumn<bool>("keepsItsRow");
    QTest::addColumn<QString>("snoozedRule");

    QTest::newRow("once") << "-" << false << "-";
    // Unlike the repeating rows, the text must come back word for word and not be replaced by a
    // dash.
    QTest::newRow("a text that is no rule") << "sometimes" << false << "sometimes";
    QTest::newRow("daily") << "daily" << true << "-";
    QTest::newRow("days until a date") << "Mo,We,Fr until 01.01.2010" << true << "-";
}

void tst_SnoozeRule::repeatingAlarmSnoozesAsAOneShotCopy()
{
    QFETCH(QString, rule);
    const TAlarm rung{.Id = 7, .Schedule = {"11:30", "15.05.2009", rule.toStdString()}, .InUse = true};

    // The two answers belong together: where the alarm keeps its row, the snoozed copy has the
    // rule "-", and where it does not, the rule stays as it was.
    QTEST(TSnoozeRule::KeepsItsRow(rung), "keepsItsRow");
    QTEST(QString::fromStdString(TSnoozeRule::Snoozed(rung, at("15.05.2009 12:00:00"), 5).Schedule.Rule()),
          "snoozedRule");
}

// No clock gives such a moment; it has no place on the calendar to count on from.
void tst_SnoozeRule::momentWithoutMonthStaysAsItIs()
{
    const TAlarmMoment monthless{2009, 0, 15, 12, 0, 30};
    const TAlarmMoment later = TSnoozeRule::Later(monthless, 5);
    // The 30 seconds must survive as well, although Later sets them to 0 for a valid moment.
    QCOMPARE(std::tie(later.Year, later.Month, later.Day, later.Hour, later.Minute, later.Second),
             std::tie(monthless.Year, monthless.Month, monthless.Day, monthless.Hour, monthless.Minute,
                      monthless.Second));
}

QTEST_GUILESS_MAIN(tst_SnoozeRule)
#include "tst_snoozerule.moc"
