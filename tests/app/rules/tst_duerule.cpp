/*
 * Fixed lists of alarms are put to the due rule at given moments, with no real clock involved.
 * IsDue and DueAlarms answer whether a moment has been reached, Fired gives the alarm as it stands
 * after ringing, and NextRing tells when it will ring from now on. The calls belong together in
 * that order: an alarm is found due, is replaced by its fired form, and must then no longer be due
 * at the same moment. The rule keeps nothing between calls, so the alarm's own texts and its
 * switch decide each answer.
 */
#include "DueRule.h"

#include "MomentText.h"

#include <QtTest>

namespace {

// The schedule gets no rule text, so its default applies. The id matters just where a test has to
// tell alarms apart.
TAlarm enabled(const char *time, const char *date, std::uint32_t id = 0)
{
    return {.Id = id, .Schedule = {time, date}, .InUse = true};
}

} // namespace

// The due rule at given moments.
class tst_DueRule : public QObject
{
    Q_OBJECT

private slots:
    void isDue_data();
    void isDue();
    void dueAlarmsInListOrder();
    void fired_data();
    void fired();
    void nextRing_data();
    void nextRing();
};

void tst_DueRule::isDue_data()
{
    QTest::addColumn<QString>("now");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<QString>("time");
    QTest::addColumn<QString>("date");
    QTest::addColumn<bool>("due");

    // clang-format off
    QTest::newRow("today 07:30, one second before") << "15.05.2009 07:29:59" << true << "07:30" << "15.05.2009" << false;
    QTest::newRow("today 07:30, at the minute") << "15.05.2009 07:30:00" << true << "07:30" << "15.05.2009" << true;
    QTest::newRow("today 07:30, within the check") << "15.05.2009 07:30:04" << true << "07:30" << "15.05.2009" << true;
    // There is no upper limit: an alarm missed in the morning is still due in the evening, so a
    // machine that was off or asleep rings it late.
    QTest::newRow("today 07:30, in the evening") << "15.05.2009 21:00:00" << true << "07:30" << "15.05.2009" << true;
    QTest::newRow("hour with a blank in front") << "15.05.2009 07:05:00" << true << " 7:05" << "15.05.2009" << true;
    QTest::newRow("yesterday 23:00, just after midnight") << "15.05.2009 00:00:00" << true << "23:00" << "14.05.2009" << true;
    // Hour, minute, day and month are all larger than those of the check; the earlier year alone
    // decides. A comparison field by field would miss this alarm.
    QTest::newRow("last year's alarm") << "01.01.2009 00:00:01" << true << "23:59" << "31.12.2008" << true;
    QTest::newRow("last month, later day") << "01.06.2009 00:00:00" << true << "08:00" << "30.05.2009" << true;
    QTest::newRow("tomorrow 00:00 at 23:59:59") << "15.05.2009 23:59:59" << true << "00:00" << "16.05.2009" << false;
    // The reverse case: the day, month and hour have gone by, but the year is still ahead.
    QTest::newRow("next year, earlier day") << "20.12.2009 12:00:00" << true << "08:00" << "01.01.2010" << false;
    QTest::newRow("disabled, moment passed") << "15.05.2009 12:00:00" << false << "07:30" << "15.05.2009" << false;

    // A day the calendar lacks, kept from an older list, never comes; a time the day lacks is
    // passed by the next real day.
    QTest::newRow("29.02 of a common year, on the 28th") << "28.02.2009 23:59:59" << true << "00:00" << "29.02.2009" << false;
    // The missing day is not rolled over into 1 March, neither on that date nor, in the next row,
    // a year later.
    QTest::newRow("29.02 of a common year, on 1 March") << "01.03.2009 00:00:00" << true << "23:00" << "29.02.2009" << false;
    QTest::newRow("29.02 of a common year, a year on") << "01.03.2010 00:00:00" << true << "23:00" << "29.02.2009" << false;
    QTest::newRow("29.02 of a leap year, on 1 March") << "01.03.2028 00:00:00" << true << "23:00" << "29.02.2028" << true;
    QTest::newRow("day 0, on the 1st") << "01.05.2009 00:00:00" << true << "12:00" << "00.05.2009" << false;
    QTest::newRow("31 April, in May") << "15.05.2009 00:00:00" << true << "12:00" << "31.04.2009" << false;
    // Hour 25 is not reached on its own day. The next row has it due at 00:00:00 on the 16th, so
    // it is passed by the change of day and not carried over to 01:00.
    QTest::newRow("hour 25, same day") << "15.05.2009 23:59:59" << true << "25:00" << "15.05.2009" << false;
    QTest::newRow("hour 25, next day") << "16.05.2009 00:00:00" << true << "25:00" << "15.05.2009" << true;

    // Fields that hold no numbers are never due.
    QTest::newRow("letters in the time") << "15.05.2010 12:00:00" << true << "ab:cd" << "15.05.2009" << false;
    QTest::newRow("letters in the date") << "15.05.2010 12:00:00" << true << "07:30" << "xx.05.2009" << false;
    QTest::newRow("blank day") << "15.05.2010 12:00:00" << true << "07:30" << "  .05.2009" << false;
    // "1 :30" has a blank where the second digit of the hour must stand; a blank in front, as in "
    // 7:05" above, is accepted.
    QTest::newRow("required place blank") << "15.05.2010 12:00:00" << true << "1 :30" << "15.05.2009" << false;
    // A stored time has five places. Without the leading blank the pieces slip out of position, so
    // "7:30" cannot be read.
    QTest::newRow("short time") << "15.05.2010 12:00:00" << true << "7:30" << "15.05.2009" << false;
    QTest::newRow("short date") << "15.05.2010 12:00:00" << true << "07:30" << "1.5.2009" << false;
    QTest::newRow("empty fields") << "15.05.2010 12:00:00" << true << "" << "" << false;
    // clang-format on
}

void tst_DueRule::isDue()
{
    QFETCH(QString, now);
    QFETCH(bool, enabled);
    QFETCH(QString, time);
    QFETCH(QString, date);

    // No rule is given, so this table tests the date and time of the alarm and its switch alone.
    const TAlarm alarm{.Schedule = {time.toStdString(), date.toStdString()}, .InUse = enabled};

    QTEST(TDueRule::IsDue(alarm, at(now)), "due");
}

void tst_DueRule::dueAlarmsInListOrder()
{
    const TAlarm broken = enabled("ab:cd", "15.05.2009", 2);
    const TAlarm later = enabled("07:31", "15.05.2009", 3);
    TAlarm off = enabled("07:00", "15.05.2009", 5);
    off.InUse = false;
    // The ids follow the list order 1 to 5. Number 4 is due since the evening before, earlier than
    // number 1, so a result sorted by time would differ from one in list order.
    const std::vector alarms{enabled("07:30", "15.05.2009", 1), broken, later,
                             enabled("23:00", "14.05.2009", 4), off};
    const auto ids = [](const std::vector<TAlarm> &due) {
        std::vector<std::uint32_t> result;
        for (const TAlarm &alarm : due)
            result.push_back(alarm.Id);
        return result;
    };

    QCOMPARE(ids(TDueRule::DueAlarms({}, at("15.05.2009 07:30:00"))), std::vector<std::uint32_t>{});
    // Number 2 cannot be read, number 3 comes a minute later and number 5 is switched off although
    // its 07:00 has passed; 1 and 4 remain.
    QCOMPARE(ids(TDueRule::DueAlarms(alarms, at("15.05.2009 07:30:00"))), (std::vector<std::uint32_t>{1, 4}));
    // The same list a minute later: the rule holds no memory of earlier checks.
    QCOMPARE(ids(TDueRule::DueAlarms(alarms, at("15.05.2009 07:31:00"))),
             (std::vector<std::uint32_t>{1, 3, 4}));
    // The alarm comes back whole and unchanged: being due does not yet move it on or switch it
    // off.
    QCOMPARE(TDueRule::DueAlarms(alarms, at("15.05.2009 07:30:00")).front(), alarms.front());
}

void tst_DueRule::fired_data()
{
    QTest::addColumn<QString>("rule");
    QTest::addColumn<QString>("date");
    QTest::addColumn<QString>("now");
    QTest::addColumn<QString>("firedDate");
    QTest::addColumn<QString>("firedTime");
    QTest::addColumn<bool>("inUse");

    // The alarm rings at 07:30 on the date; 18.12.2026 is a Friday.
    // clang-format off
    QTest::newRow("once") << "-" << "18.12.2026" << "18.12.2026 07:30:03" << "18.12.2026" << "07:30" << false;
    // A rule that cannot be read must not keep the alarm ringing; it is treated as a single ring
    // and switched off.
    QTest::newRow("a text that is no rule rings once") << "sometimes" << "18.12.2026" << "18.12.2026 07:30:03" << "18.12.2026" << "07:30" << false;
    QTest::newRow("daily, re-armed for tomorrow") << "daily" << "18.12.2026" << "18.12.2026 07:30:03" << "19.12.2026" << "07:30" << true;
    QTest::newRow("weekdays, Friday to Monday") << "weekdays" << "18.12.2026" << "18.12.2026 07:30:03" << "21.12.2026" << "07:30" << true;
    // 17.12. is a Thursday, which the rule skips, so the first ring is on Friday. The next one is
    // counted on from there and falls on Monday, 21.12.
    QTest::newRow("named days, dated on a Thursday, rung on Friday") << "Mo,We,Fr" << "17.12.2026" << "18.12.2026 07:30:03" << "21.12.2026" << "07:30" << true;
    // The rings of 15.12. to 18.12. collapse into one. The next has to lie after the check at
    // 09:00, so it is 19.12. and not 16.12.
    QTest::newRow("daily, three days missed, rung once") << "daily" << "15.12.2026" << "18.12.2026 09:00:00" << "19.12.2026" << "07:30" << true;
    // At 06:00 today's 07:30 is still ahead, so the late ring does not use it up.
    QTest::newRow("daily, missed today's time") << "daily" << "15.12.2026" << "18.12.2026 06:00:00" << "18.12.2026" << "07:30" << true;
    // Steps of 8 hours from 07:30 fall on 07:30, 15:30 and 23:30 each day. After a check at 16:00
    // the next is 23:30, not eight hours from the check.
    QTest::newRow("every 8 h, missed occurrences skipped") << "every 8 h" << "15.12.2026" << "18.12.2026 16:00:00" << "18.12.2026" << "23:30" << true;
    QTest::newRow("until, one more day") << "daily until 19.12.2026" << "18.12.2026" << "18.12.2026 07:30:03" << "19.12.2026" << "07:30" << true;
    // No day is left after the last one, so the alarm goes off for good and keeps the date and
    // time it had.
    QTest::newRow("until reached, switched off") << "daily until 18.12.2026" << "18.12.2026" << "18.12.2026 07:30:03" << "18.12.2026" << "07:30" << false;
    // The last day has passed, yet the ring missed on 15.12. is still due and comes once, late.
    // After that the alarm is off and its date stays at 15.12.
    QTest::newRow("until passed while missed") << "daily until 17.12.2026" << "15.12.2026" << "18.12.2026 09:00:00" << "15.12.2026" << "07:30" << false;
    // clang-format on
}

void tst_DueRule::fired()
{
    QFETCH(QString, rule);
    QFETCH(QString, date);
    QFETCH(QString, now);
    const TAlarm alarm{.Id = 7,
                       .Schedule = {"07:30", date.toStdString(), rule.toStdString()},
                       .Text = "Wake up",
                       .Execute = "/usr/bin/true",
                       .InUse = true};
    // Fired is asked about an alarm that is due, so each row must first meet that condition.
    QVERIFY(TDueRule::IsDue(alarm, at(now)));

    const TAlarm fired = TDueRule::Fired(alarm, at(now));

    QTEST(QString::fromStdString(fired.Schedule.Date()), "firedDate");
    QTEST(QString::fromStdString(fired.Schedule.Time()), "firedTime");
    QTEST(fired.InUse, "inUse");
    // Ringing may change the schedule's moment and the switch. Whatever else the alarm carries has
    // to come through untouched, the rule's text included.
    QCOMPARE(fired.Id, alarm.Id);
    QCOMPARE(fired.Text, alarm.Text);
    QCOMPARE(fired.Execute, alarm.Execute);
    QCOMPARE(fired.Schedule.Rule(), alarm.Schedule.Rule());
    // Without this the next check would ring the same alarm again. It holds in both ways: the
    // moment has moved past now, or the alarm is switched off.
    QVERIFY(!TDueRule::IsDue(fired, at(now)));
}

void tst_DueRule::nextRing_data()
{
    QTest::addColumn<QString>("rule");
    QTest::addColumn<QString>("date");
    QTest::addColumn<QString>("now");
    QTest::addColumn<QString>("next");

    // The alarm rings at 07:30 on the date.
    // clang-format off
    QTest::newRow("once, to come") << "-" << "21.12.2026" << "18.12.2026 12:00:00" << "21.12.2026 07:30";
    // The running minute still counts as to come: at 07:30:59 the answer is 07:30, and a once-only
    // alarm is not yet given up.
    QTest::newRow("once, this minute") << "-" << "18.12.2026" << "18.12.2026 07:30:59" << "18.12.2026 07:30";
    QTest::newRow("once, passed") << "-" << "18.12.2026" << "18.12.2026 12:00:00" << "never";
    // The alarm's own date is its first ring. A daily rule does not add an earlier one, although
    // 19.12. is still a day away.
    QTest::newRow("daily, its own date first") << "daily" << "19.12.2026" << "18.12.2026 12:00:00" << "19.12.2026 07:30";
    QTest::newRow("weekdays, passed") << "weekdays" << "18.12.2026" << "18.12.2026 12:00:00" << "21.12.2026 07:30";
    // The date just sets the start. 17.12. is a Thursday, so the first day that fits Mo, We or Fr
    // is Friday, 18.12.
    QTest::newRow("named days, dated on a day it skips") << "Mo,We,Fr" << "17.12.2026" << "16.12.2026 12:00:00" << "18.12.2026 07:30";
    QTest::newRow("weekdays, dated on a Sunday") << "weekdays" << "20.12.2026" << "18.12.2026 12:00:00" << "21.12.2026 07:30";
    QTest::newRow("until passed") << "daily until 18.12.2026" << "18.12.2026" << "18.12.2026 12:00:00" << "never";
    QTest::newRow("a date the calendar lacks") << "-" << "29.02.2027" << "18.12.2026 12:00:00" << "never";
    // A repeating rule does not rescue a date that is no real day: there is no start to count
    // from.
    QTest::newRow("a date the calendar lacks, daily") << "daily" << "00.01.2027" << "18.12.2026 12:00:00" << "never";
    QTest::newRow("no date") << "daily" << "  .  .    " << "18.12.2026 12:00:00" << "never";
    // clang-format on
}

void tst_DueRule::nextRing()
{
    QFETCH(QString, rule);
    QFETCH(QString, date);
    QFETCH(QString, now);
    const TAlarm alarm{.Schedule = {"07:30", date.toStdString(), rule.toStdString()}, .InUse = true};

    // An alarm with no ring ahead is expected as "never".
    QTEST(shown(TDueRule::NextRing(alarm, at(now))), "next");
}

// A core application without a GUI is enough, so no display is needed.
QTEST_GUILESS_MAIN(tst_DueRule)
#include "tst_duerule.moc"
