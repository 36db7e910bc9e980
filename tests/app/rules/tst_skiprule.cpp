/*
 * Runs one table of alarms through TSkipRule::Skipped at a fixed moment. Each row gives a schedule
 * and the moments expected after one skip and after two. The test builds the alarm, skips it, and
 * feeds the result back in for the second skip. An empty optional means there was nothing to skip,
 * which the table spells as none.
 */
#include "SkipRule.h"

#include "LocalZone.h"
#include "MomentText.h"

#include <QtTest>

// Skipping the next ring of a repeating alarm: it moves on to the ring after, stays on, and a
// second skip skips one more.
class tst_SkipRule : public QObject
{
    Q_OBJECT

private slots:
    void skipped_data();
    void skipped();

private:
    // A member, so that it lives as long as the test object and covers every row.
    TLocalZone m_zone{"Europe/Berlin"};
};

void tst_SkipRule::skipped_data()
{
    QTest::addColumn<QString>("time");
    QTest::addColumn<QString>("date");
    QTest::addColumn<QString>("rule");
    QTest::addColumn<bool>("on");
    // The stored moment after one skip, then after a second; "none" when nothing is skipped.
    QTest::addColumn<QString>("once");
    QTest::addColumn<QString>("twice");

    // Now is Friday 18.12.2026 09:20.
    // clang-format off
    QTest::newRow("weekdays: Monday skipped") << "07:00" << "21.12.2026" << "weekdays" << true << "22.12.2026 07:00" << "23.12.2026 07:00";
    // 14.12.2026 is a Monday already gone by. The ring due next is Monday the 21st, so skipping
    // that one leaves the 22nd.
    QTest::newRow("weekdays dated in the past") << "07:00" << "14.12.2026" << "weekdays" << true << "22.12.2026 07:00" << "23.12.2026 07:00";
    QTest::newRow("daily, later today skipped") << "10:00" << "18.12.2026" << "daily" << true << "19.12.2026 10:00" << "20.12.2026 10:00";
    // Counted from 07:00 the rings fall at 15:00 and 23:00. After 09:20 the next is 15:00, so one
    // skip leaves 23:00.
    QTest::newRow("every 8 h") << "07:00" << "18.12.2026" << "every 8 h" << true << "18.12.2026 23:00" << "19.12.2026 07:00";
    QTest::newRow("monthly last Fr") << "07:00" << "25.12.2026" << "monthly last Fr" << true << "29.01.2027 07:00" << "26.02.2027 07:00";
    // The first skip drops the 21st and leaves the 22nd, the last day allowed; no ring follows it
    // to move on to.
    QTest::newRow("until: the last ring cannot be skipped") << "07:00" << "21.12.2026" << "daily until 22.12.2026" << true << "22.12.2026 07:00" << "none";
    QTest::newRow("once") << "07:00" << "21.12.2026" << "-" << true << "none" << "none";
    QTest::newRow("off") << "07:00" << "21.12.2026" << "weekdays" << false << "none" << "none";
    // clang-format on
}

void tst_SkipRule::skipped()
{
    QFETCH(QString, time);
    QFETCH(QString, date);
    QFETCH(QString, rule);
    QFETCH(bool, on);
    const TAlarmMoment now = at("18.12.2026 09:20:00");
    const TAlarm alarm{.Id = 3,
                       .Schedule = {time.toStdString(), date.toStdString(), rule.toStdString()},
                       .Text = "Wake up",
                       .InUse = on};
    const auto moment = [](const std::optional<TAlarm> &skipped) {
        return skipped ? QString::fromStdString(skipped->Schedule.Date() + " " + skipped->Schedule.Time())
                       : QStringLiteral("none");
    };
    const std::optional<TAlarm> once = TSkipRule::Skipped(alarm, now);
    QTEST(moment(once), "once");
    // The checks below dereference the optional, so rows expecting none end here.
    if (!once)
        return;
    QCOMPARE(once->InUse, true);
    QCOMPARE(once->Id, alarm.Id);
    QCOMPARE(once->Schedule.Rule(), alarm.Schedule.Rule());
    // The moment stays the same, so the second skip can only come from the date and time stored by
    // the first.
    QTEST(moment(TSkipRule::Skipped(*once, now)), "twice");
}

QTEST_GUILESS_MAIN(tst_SkipRule)
#include "tst_skiprule.moc"
