/*
 * Checks when an alarm row counts as due, with the clock set by hand so that each case is exact to
 * the second. A data table feeds one row and one moment at a time to the single-row check, while a
 * separate test runs whole lists through the lookup of row positions. Both set the shared TClock,
 * so the cleanup step hands it back to the system clock afterwards.
 */
#include "DueRule.h"

#include <QtTest>

namespace {

// Takes seconds as well as minutes, since several cases differ by one second only. Text that does
// not fit the format ends the run at once instead of testing an invalid moment.
QDateTime at(const QString &moment)
{
    const QDateTime result = QDateTime::fromString(moment, "dd.MM.yyyy HH:mm:ss");
    if (!result.isValid())
        qFatal("bad moment %s", qPrintable(moment));
    return result;
}

TDueRow enabled(const char *time, const char *date)
{
    return {true, true, time, date};
}

} // namespace

// The due rule against the settable clock.
class tst_DueRule : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();
    void isDue_data();
    void isDue();
    void dueRowsInListOrder();
};

void tst_DueRule::cleanup()
{
    // Qt Test runs this after every data row too, even a failed one, so a set time never reaches
    // the next case.
    TClock::UseSystemClock();
}

void tst_DueRule::isDue_data()
{
    QTest::addColumn<QString>("now");
    QTest::addColumn<bool>("fullItem");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<QString>("time");
    QTest::addColumn<QString>("date");
    QTest::addColumn<bool>("due");

    // clang-format off
    QTest::newRow("today 07:30, one second before") << "15.05.2009 07:29:59" << true << true << "07:30" << "15.05.2009" << false;
    // The boundary is inclusive: 07:30 begins at 07:30:00.
    QTest::newRow("today 07:30, at the minute") << "15.05.2009 07:30:00" << true << true << "07:30" << "15.05.2009" << true;
    QTest::newRow("today 07:30, within the check") << "15.05.2009 07:30:04" << true << true << "07:30" << "15.05.2009" << true;
    // Being late has no limit; the row is still due thirteen and a half hours on.
    QTest::newRow("today 07:30, in the evening") << "15.05.2009 21:00:00" << true << true << "07:30" << "15.05.2009" << true;
    // A blank may stand for the leading digit of the hour, but the place must be there: "7:30" is
    // refused further down.
    QTest::newRow("hour with a blank in front") << "15.05.2009 07:05:00" << true << true << " 7:05" << "15.05.2009" << true;
    QTest::newRow("yesterday 23:00, just after midnight") << "15.05.2009 00:00:00" << true << true << "23:00" << "14.05.2009" << true;
    QTest::newRow("last year's alarm") << "01.01.2009 00:00:01" << true << true << "23:59" << "31.12.2008" << true;
    // Day 1 is smaller than day 30, so this passes only if the month is weighed before the day.
    QTest::newRow("last month, later day") << "01.06.2009 00:00:00" << true << true << "08:00" << "30.05.2009" << true;
    QTest::newRow("tomorrow 00:00 at 23:59:59") << "15.05.2009 23:59:59" << true << true << "00:00" << "16.05.2009" << false;
    QTest::newRow("next year, earlier day") << "20.12.2009 12:00:00" << true << true << "08:00" << "01.01.2010" << false;
    QTest::newRow("disabled, moment passed") << "15.05.2009 12:00:00" << true << false << "07:30" << "15.05.2009" << false;
    QTest::newRow("add-row") << "15.05.2009 12:00:00" << false << false << "" << "" << false;
    // Everything but the full-item flag would make this row due, so that flag alone must stop it.
    QTest::newRow("add-row with old fields") << "15.05.2009 12:00:00" << false << true << "07:30" << "14.05.2009" << false;

    // Moments the calendar lacks are passed by the next real day.
    QTest::newRow("29.02 of a common year, on the 28th") << "28.02.2009 23:59:59" << true << true << "00:00" << "29.02.2009" << false;
    // The date decides before the time: 1 March is past 29.02, so the row is due at midnight
    // although its hour, 23, is still to come.
    QTest::newRow("29.02 of a common year, on 1 March") << "01.03.2009 00:00:00" << true << true << "23:00" << "29.02.2009" << true;
    QTest::newRow("day 0, on the month before") << "30.04.2009 23:59:59" << true << true << "00:00" << "00.05.2009" << false;
    QTest::newRow("day 0, on the 1st") << "01.05.2009 00:00:00" << true << true << "12:00" << "00.05.2009" << true;
    QTest::newRow("hour 25, same day") << "15.05.2009 23:59:59" << true << true << "25:00" << "15.05.2009" << false;
    // Hour 25 is not carried over as 01:00 of the 16th, or the row would not be due at 00:00:00.
    QTest::newRow("hour 25, next day") << "16.05.2009 00:00:00" << true << true << "25:00" << "15.05.2009" << true;

    // Fields that hold no numbers are never due.
    QTest::newRow("letters in the time") << "15.05.2010 12:00:00" << true << true << "ab:cd" << "15.05.2009" << false;
    // The clock stands a year after the dates in this group, so a result of false comes from the
    // unreadable field and not from the moment.
    QTest::newRow("letters in the date") << "15.05.2010 12:00:00" << true << true << "07:30" << "xx.05.2009" << false;
    QTest::newRow("blank day") << "15.05.2010 12:00:00" << true << true << "07:30" << "  .05.2009" << false;
    QTest::newRow("required place blank") << "15.05.2010 12:00:00" << true << true << "1 :30" << "15.05.2009" << false;
    QTest::newRow("short time") << "15.05.2010 12:00:00" << true << true << "7:30" << "15.05.2009" << false;
    QTest::newRow("short date") << "15.05.2010 12:00:00" << true << true << "07:30" << "1.5.2009" << false;
    QTest::newRow("empty fields") << "15.05.2010 12:00:00" << true << true << "" << "" << false;
    // clang-format on
}

void tst_DueRule::isDue()
{
    QFETCH(QString, now);
    QFETCH(bool, fullItem);
    QFETCH(bool, enabled);
    QFETCH(QString, time);
    QFETCH(QString, date);
    TClock::SetNow(at(now));

    const TDueRow row{fullItem, enabled, time.toStdString(), date.toStdString()};

    QTEST(TDueRule::IsDue(row, TClock::Now()), "due");
}

void tst_DueRule::dueRowsInListOrder()
{
    TClock::SetNow(at("15.05.2009 07:30:00"));
    const TDueRow addRow;
    const TDueRow broken = enabled("ab:cd", "15.05.2009");
    const TDueRow later = enabled("07:31", "15.05.2009");

    QCOMPARE(TDueRule::DueRows({}), std::vector<int>{});
    QCOMPARE(TDueRule::DueRows(std::vector{addRow}), std::vector<int>{});

    const std::vector twoDue{enabled("07:30", "15.05.2009"), broken, later, enabled("23:00", "14.05.2009"),
                             addRow};
    // The results are zero-based positions in the list. The unreadable row 1 and the waiting row 2
    // are left out but still counted, so 23:00 of the day before is reported as 3. The extra
    // parentheses keep the comma in the braces from splitting the macro's arguments.
    QCOMPARE(TDueRule::DueRows(twoDue), (std::vector<int>{0, 3}));

    // The same list a minute later: the rule holds no memory of earlier checks.
    TClock::SetNow(at("15.05.2009 07:31:00"));
    QCOMPARE(TDueRule::DueRows(twoDue), (std::vector<int>{0, 2, 3}));
}

// No window is used, so the test runs without a display.
QTEST_GUILESS_MAIN(tst_DueRule)
#include "tst_duerule.moc"
