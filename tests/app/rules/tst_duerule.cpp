#include "DueRule.h"

#include "MomentText.h"

#include <QtTest>

namespace {

TAlarm enabled(const char *time, const char *date, std::uint32_t id = 0)
{
    return {.Id = id, .Time = time, .Date = date, .InUse = true};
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
    QTest::newRow("today 07:30, in the evening") << "15.05.2009 21:00:00" << true << "07:30" << "15.05.2009" << true;
    QTest::newRow("hour with a blank in front") << "15.05.2009 07:05:00" << true << " 7:05" << "15.05.2009" << true;
    QTest::newRow("yesterday 23:00, just after midnight") << "15.05.2009 00:00:00" << true << "23:00" << "14.05.2009" << true;
    QTest::newRow("last year's alarm") << "01.01.2009 00:00:01" << true << "23:59" << "31.12.2008" << true;
    QTest::newRow("last month, later day") << "01.06.2009 00:00:00" << true << "08:00" << "30.05.2009" << true;
    QTest::newRow("tomorrow 00:00 at 23:59:59") << "15.05.2009 23:59:59" << true << "00:00" << "16.05.2009" << false;
    QTest::newRow("next year, earlier day") << "20.12.2009 12:00:00" << true << "08:00" << "01.01.2010" << false;
    QTest::newRow("disabled, moment passed") << "15.05.2009 12:00:00" << false << "07:30" << "15.05.2009" << false;

    // Moments the calendar lacks are passed by the next real day.
    QTest::newRow("29.02 of a common year, on the 28th") << "28.02.2009 23:59:59" << true << "00:00" << "29.02.2009" << false;
    QTest::newRow("29.02 of a common year, on 1 March") << "01.03.2009 00:00:00" << true << "23:00" << "29.02.2009" << true;
    QTest::newRow("day 0, on the month before") << "30.04.2009 23:59:59" << true << "00:00" << "00.05.2009" << false;
    QTest::newRow("day 0, on the 1st") << "01.05.2009 00:00:00" << true << "12:00" << "00.05.2009" << true;
    QTest::newRow("hour 25, same day") << "15.05.2009 23:59:59" << true << "25:00" << "15.05.2009" << false;
    QTest::newRow("hour 25, next day") << "16.05.2009 00:00:00" << true << "25:00" << "15.05.2009" << true;

    // Fields that hold no numbers are never due.
    QTest::newRow("letters in the time") << "15.05.2010 12:00:00" << true << "ab:cd" << "15.05.2009" << false;
    QTest::newRow("letters in the date") << "15.05.2010 12:00:00" << true << "07:30" << "xx.05.2009" << false;
    QTest::newRow("blank day") << "15.05.2010 12:00:00" << true << "07:30" << "  .05.2009" << false;
    QTest::newRow("required place blank") << "15.05.2010 12:00:00" << true << "1 :30" << "15.05.2009" << false;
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

    const TAlarm alarm{.Time = time.toStdString(), .Date = date.toStdString(), .InUse = enabled};

    QTEST(TDueRule::IsDue(alarm, at(now)), "due");
}

void tst_DueRule::dueAlarmsInListOrder()
{
    const TAlarm broken = enabled("ab:cd", "15.05.2009", 2);
    const TAlarm later = enabled("07:31", "15.05.2009", 3);
    TAlarm off = enabled("07:00", "15.05.2009", 5);
    off.InUse = false;
    const std::vector alarms{enabled("07:30", "15.05.2009", 1), broken, later,
                             enabled("23:00", "14.05.2009", 4), off};
    const auto ids = [](const std::vector<TAlarm> &due) {
        std::vector<std::uint32_t> result;
        for (const TAlarm &alarm : due)
            result.push_back(alarm.Id);
        return result;
    };

    QCOMPARE(ids(TDueRule::DueAlarms({}, at("15.05.2009 07:30:00"))), std::vector<std::uint32_t>{});
    QCOMPARE(ids(TDueRule::DueAlarms(alarms, at("15.05.2009 07:30:00"))), (std::vector<std::uint32_t>{1, 4}));
    // The same list a minute later: the rule holds no memory of earlier checks.
    QCOMPARE(ids(TDueRule::DueAlarms(alarms, at("15.05.2009 07:31:00"))),
             (std::vector<std::uint32_t>{1, 3, 4}));
    QCOMPARE(TDueRule::DueAlarms(alarms, at("15.05.2009 07:30:00")).front(), alarms.front());
}

QTEST_GUILESS_MAIN(tst_DueRule)
#include "tst_duerule.moc"
