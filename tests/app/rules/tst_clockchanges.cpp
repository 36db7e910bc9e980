#include "DueRule.h"

#include "LocalZone.h"
#include "MomentText.h"

#include <QtTest>

namespace {

using namespace std::chrono;

// 29.03.2026 02:00 CET the clocks go forward to 03:00 CEST; 25.10.2026 03:00 CEST they go back to
// 02:00 CET, so 02:00 to 02:59 happen twice.
constexpr const char *kZone = "Europe/Berlin";

// A real moment written as UTC: "dd.mm.yyyy hh:mm:ss".
sys_seconds utc(const QString &text)
{
    return *at(text).TimePoint();
}

QString utcText(sys_seconds real)
{
    const TAlarmMoment moment = TAlarmMoment::At(real);
    return QString::fromStdString(TAlarmFields::DateText(moment) + " " + TAlarmFields::TimeText(moment));
}

} // namespace

// The alarm rules in Berlin across both changes of the clocks: minutes and hours are real time,
// days and longer keep the wall-clock time, and a wall time rings once, never early.
class tst_ClockChanges : public QObject
{
    Q_OBJECT

private slots:
    void realMoments_data();
    void realMoments();
    void rings_data();
    void rings();
    void setBetweenThePasses_data();
    void setBetweenThePasses();

private:
    TLocalZone m_zone{kZone};
};

void tst_ClockChanges::realMoments_data()
{
    QTest::addColumn<QString>("local");
    QTest::addColumn<QString>("first"); // UTC
    QTest::addColumn<QString>("second");
    QTest::addColumn<QString>("clockShows"); // the clock at the first moment

    // clang-format off
    QTest::newRow("a plain day") << "15.12.2026 07:30:00" << "15.12.2026 06:30" << "15.12.2026 06:30" << "15.12.2026 07:30";
    QTest::newRow("summer time") << "15.07.2026 07:30:00" << "15.07.2026 05:30" << "15.07.2026 05:30" << "15.07.2026 07:30";
    QTest::newRow("before the gap") << "29.03.2026 01:59:00" << "29.03.2026 00:59" << "29.03.2026 00:59" << "29.03.2026 01:59";
    QTest::newRow("in the gap: its end") << "29.03.2026 02:30:00" << "29.03.2026 01:00" << "29.03.2026 01:00" << "29.03.2026 03:00";
    QTest::newRow("the gap's start") << "29.03.2026 02:00:00" << "29.03.2026 01:00" << "29.03.2026 01:00" << "29.03.2026 03:00";
    QTest::newRow("after the gap") << "29.03.2026 03:00:00" << "29.03.2026 01:00" << "29.03.2026 01:00" << "29.03.2026 03:00";
    QTest::newRow("twice: 02:00") << "25.10.2026 02:00:00" << "25.10.2026 00:00" << "25.10.2026 01:00" << "25.10.2026 02:00";
    QTest::newRow("twice: 02:30") << "25.10.2026 02:30:00" << "25.10.2026 00:30" << "25.10.2026 01:30" << "25.10.2026 02:30";
    QTest::newRow("after the second pass") << "25.10.2026 03:00:00" << "25.10.2026 02:00" << "25.10.2026 02:00" << "25.10.2026 03:00";
    // clang-format on
}

void tst_ClockChanges::realMoments()
{
    QFETCH(QString, local);
    const std::optional<TAlarmMoment::TRealMoments> real = at(local).RealMoments();
    QVERIFY(real);
    QTEST(utcText(real->First), "first");
    QTEST(utcText(real->Second), "second");
    QTEST(shown(TAlarmMoment::AtReal(real->First)), "clockShows");
    const TAlarmMoment second = TAlarmMoment::AtReal(real->Second);
    QCOMPARE(second.SecondPass, real->First != real->Second);
    QCOMPARE(second.RealPoint(), real->Second);
}

void tst_ClockChanges::rings_data()
{
    QTest::addColumn<QString>("rule");
    QTest::addColumn<QString>("time");
    QTest::addColumn<QString>("date");
    // The alarm's rings, each "as the list keeps it | the real moment (UTC) it rings".
    QTest::addColumn<QStringList>("rings");

    // clang-format off
    QTest::newRow("every 8 h, clocks forward") << "every 8 h" << "00:00" << "29.03.2026" << QStringList{
        "29.03.2026 00:00 | 28.03.2026 23:00", "29.03.2026 09:00 | 29.03.2026 07:00", "29.03.2026 17:00 | 29.03.2026 15:00"};
    QTest::newRow("every 8 h, clocks back") << "every 8 h" << "00:00" << "25.10.2026" << QStringList{
        "25.10.2026 00:00 | 24.10.2026 22:00", "25.10.2026 07:00 | 25.10.2026 06:00", "25.10.2026 15:00 | 25.10.2026 14:00"};
    QTest::newRow("every 30 min, clocks forward") << "every 30 min" << "01:30" << "29.03.2026" << QStringList{
        "29.03.2026 01:30 | 29.03.2026 00:30", "29.03.2026 03:00 | 29.03.2026 01:00", "29.03.2026 03:30 | 29.03.2026 01:30"};
    QTest::newRow("every 30 min, clocks back: the hour twice") << "every 30 min" << "01:30" << "25.10.2026" << QStringList{
        "25.10.2026 01:30 | 24.10.2026 23:30", "25.10.2026 02:00 | 25.10.2026 00:00", "25.10.2026 02:30 | 25.10.2026 00:30",
        "25.10.2026 02:00 | 25.10.2026 01:00", "25.10.2026 02:30 | 25.10.2026 01:30", "25.10.2026 03:00 | 25.10.2026 02:00"};
    QTest::newRow("every 45 min, clocks back") << "every 45 min" << "01:30" << "25.10.2026" << QStringList{
        "25.10.2026 01:30 | 24.10.2026 23:30", "25.10.2026 02:15 | 25.10.2026 00:15", "25.10.2026 02:00 | 25.10.2026 01:00",
        "25.10.2026 02:45 | 25.10.2026 01:45", "25.10.2026 03:30 | 25.10.2026 02:30"};
    QTest::newRow("daily 02:30, clocks forward: once, at 03:00") << "daily" << "02:30" << "28.03.2026" << QStringList{
        "28.03.2026 02:30 | 28.03.2026 01:30", "29.03.2026 02:30 | 29.03.2026 01:00", "30.03.2026 02:30 | 30.03.2026 00:30"};
    QTest::newRow("daily 02:30, clocks back: once") << "daily" << "02:30" << "24.10.2026" << QStringList{
        "24.10.2026 02:30 | 24.10.2026 00:30", "25.10.2026 02:30 | 25.10.2026 00:30", "26.10.2026 02:30 | 26.10.2026 01:30"};
    QTest::newRow("every 2 days keeps the wall time") << "every 2 days" << "02:30" << "23.10.2026" << QStringList{
        "23.10.2026 02:30 | 23.10.2026 00:30", "25.10.2026 02:30 | 25.10.2026 00:30", "27.10.2026 02:30 | 27.10.2026 01:30"};
    QTest::newRow("weekly into the gap") << "weekly" << "02:15" << "22.03.2026" << QStringList{
        "22.03.2026 02:15 | 22.03.2026 01:15", "29.03.2026 02:15 | 29.03.2026 01:00", "05.04.2026 02:15 | 05.04.2026 00:15"};
    // clang-format on
}

// The running clock's way with an alarm: it rings when it is due at a check a few seconds after
// its moment, is moved on by its rule, and the clock takes it as set at that check. It is never
// due a second before its moment.
void tst_ClockChanges::rings()
{
    QFETCH(QString, rule);
    QFETCH(QString, time);
    QFETCH(QString, date);
    QFETCH(QStringList, rings);
    TAlarm alarm{.Schedule = {time.toStdString(), date.toStdString(), rule.toStdString()}, .InUse = true};
    std::optional<TAlarmMoment> setAt;

    for (const QString &ring : rings) {
        const QStringList keptAndReal = ring.split(" | ");
        QCOMPARE(QString::fromStdString(alarm.Schedule.Date() + " " + alarm.Schedule.Time()), keptAndReal[0]);
        const sys_seconds moment = utc(keptAndReal[1] + ":00");
        QVERIFY2(!TDueRule::IsDue(alarm, TAlarmMoment::AtReal(moment - seconds{1}), {.SetAt = setAt}),
                 qPrintable(ring));
        const TAlarmMoment check = TAlarmMoment::AtReal(moment + seconds{3});
        QVERIFY2(TDueRule::IsDue(alarm, check, {.SetAt = setAt}), qPrintable(ring));
        alarm = TDueRule::Fired(alarm, check);
        setAt = check;
    }
}

void tst_ClockChanges::setBetweenThePasses_data()
{
    QTest::addColumn<QString>("time");
    QTest::addColumn<QString>("setAt"); // UTC
    QTest::addColumn<QString>("rings"); // UTC
    QTest::addColumn<QString>("next");  // as the editor shows it when set

    // 02:10 on the night the clocks go back happens at 00:10 and 01:10 UTC.
    // clang-format off
    QTest::newRow("set before both") << "02:10" << "24.10.2026 23:50:00" << "25.10.2026 00:10" << "25.10.2026 02:10";
    QTest::newRow("set in its own minute: the next check") << "02:10" << "25.10.2026 00:10:30" << "25.10.2026 00:10" << "25.10.2026 02:10";
    QTest::newRow("set between them") << "02:10" << "25.10.2026 00:40:00" << "25.10.2026 01:10" << "25.10.2026 02:10";
    QTest::newRow("set after both: at once") << "02:10" << "25.10.2026 01:40:00" << "25.10.2026 01:10" << "never";
    // clang-format on
}

// An alarm for a wall time that happens twice, set (typed, or added with --in) while the clock
// already shows the second pass ahead, rings at that second pass.
void tst_ClockChanges::setBetweenThePasses()
{
    QFETCH(QString, time);
    QFETCH(QString, setAt);
    const TAlarm alarm{.Schedule = {time.toStdString(), "25.10.2026"}, .InUse = true};
    const TAlarmMoment set = TAlarmMoment::AtReal(utc(setAt));

    const std::optional<sys_seconds> rings = TDueRule::RingsAt(alarm, set);
    QVERIFY(rings);
    QTEST(utcText(*rings), "rings");
    QTEST(shown(TDueRule::NextRing(alarm, set)), "next");
    QVERIFY(TDueRule::IsDue(alarm, TAlarmMoment::AtReal(std::max(*rings, utc(setAt))), {.SetAt = set}));
}

QTEST_GUILESS_MAIN(tst_ClockChanges)
#include "tst_clockchanges.moc"
