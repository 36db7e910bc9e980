/*
 * Table-driven Qt tests take alarms through the hours in which local clocks are set forward or
 * back and compare the rings with moments in UTC. Expected moments are written as text, turned
 * into real time by utc() and back into text by utcText(), while the alarms are asked through
 * TAlarmMoment::AtReal, which gives the local clock. What TDueRule::Fired returns has to replace
 * the alarm before the next question, because the list is the one memory between checks. The local
 * zone is ambient state: the class holds Berlin for its lifetime, and the night-long test sets up
 * a zone of its own for each row.
 */
#include "DueRule.h"
#include "NextRingText.h"
#include "SnoozeRule.h"

#include "LocalZone.h"
#include "MomentText.h"

#include <QtTest>

#include <algorithm>
#include <utility>

namespace {

using namespace std::chrono;

// 29.03.2026 02:00 CET the clocks go forward to 03:00 CEST; 25.10.2026 03:00 CEST they go back to
// 02:00 CET, so 02:00 to 02:59 happen twice.
constexpr const char *kZone = "Europe/Berlin";

// A real moment written as UTC: "dd.mm.yyyy hh:mm:ss".
sys_seconds utc(const QString &text)
{
    // The written fields are taken as they stand, with no zone applied. The result is dereferenced
    // unchecked, so the text has to be a complete, existing date and time with seconds; tests
    // whose tables leave the seconds out append ":00" first.
    return *at(text).TimePoint();
}

QString utcText(sys_seconds real)
{
    // At keeps the UTC fields, where AtReal would move them to the local clock: 00:30 UTC would
    // then read 02:30 in Berlin's summer. The text ends at the minute, so the expected columns
    // carry no seconds.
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
    // Qt Test runs private slots in the order of their declaration. A slot ending in _data is no
    // test itself: it fills the table for its namesake, which then runs once per row.
    void realMoments_data();
    void realMoments();
    void rings_data();
    void rings();
    void setBetweenThePasses_data();
    void setBetweenThePasses();
    void ringsThroughTheNight_data();
    void ringsThroughTheNight();

private:
    // A member, so that the zone is set up before the first slot runs and stays until the test
    // object is gone. The moments take no zone as an argument, so the object works by being alive.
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
    // The clock skips 02:30, so it stands for the instant the gap ends, 01:00 UTC, when the clock
    // shows 03:00. This row and the next two map three wall times to one and the same moment.
    QTest::newRow("in the gap: its end") << "29.03.2026 02:30:00" << "29.03.2026 01:00" << "29.03.2026 01:00" << "29.03.2026 03:00";
    QTest::newRow("the gap's start") << "29.03.2026 02:00:00" << "29.03.2026 01:00" << "29.03.2026 01:00" << "29.03.2026 03:00";
    QTest::newRow("after the gap") << "29.03.2026 03:00:00" << "29.03.2026 01:00" << "29.03.2026 01:00" << "29.03.2026 03:00";
    // 02:00 CEST is 00:00 UTC and 02:00 CET is 01:00 UTC. The two moments differ just in this row
    // and the next; a wall time that comes once has the same moment in both columns.
    QTest::newRow("twice: 02:00") << "25.10.2026 02:00:00" << "25.10.2026 00:00" << "25.10.2026 01:00" << "25.10.2026 02:00";
    QTest::newRow("twice: 02:30") << "25.10.2026 02:30:00" << "25.10.2026 00:30" << "25.10.2026 01:30" << "25.10.2026 02:30";
    // The clock jumps back on reaching 03:00 CEST, so it shows 03:00 once, as CET, at 02:00 UTC.
    QTest::newRow("after the second pass") << "25.10.2026 03:00:00" << "25.10.2026 02:00" << "25.10.2026 02:00" << "25.10.2026 03:00";
    // clang-format on
}

void tst_ClockChanges::realMoments()
{
    QFETCH(QString, local);
    const std::optional<TAlarmMoment::TRealMoments> real = at(local).RealMoments();
    // QVERIFY leaves the slot on failure, so the optional holds a value wherever it is
    // dereferenced below.
    QVERIFY(real);
    QTEST(utcText(real->First), "first");
    QTEST(utcText(real->Second), "second");
    QTEST(shown(TAlarmMoment::AtReal(real->First)), "clockShows");
    const TAlarmMoment second = TAlarmMoment::AtReal(real->Second);
    // The flag has to be set exactly when there are two passes; for a time that comes once, Second
    // equals First and the flag stays off.
    QCOMPARE(second.SecondPass, real->First != real->Second);
    // The way back to real time depends on the flag: the fields 02:30 alone could mean 00:30 or
    // 01:30 UTC.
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
    // Eight real hours after 22:00 UTC is 06:00 UTC, which the clock shows as 07:00 CET rather
    // than 08:00, since one wall hour was repeated on the way.
    QTest::newRow("every 8 h, clocks back") << "every 8 h" << "00:00" << "25.10.2026" << QStringList{
        "25.10.2026 00:00 | 24.10.2026 22:00", "25.10.2026 07:00 | 25.10.2026 06:00", "25.10.2026 15:00 | 25.10.2026 14:00"};
    QTest::newRow("every 30 min, clocks forward") << "every 30 min" << "01:30" << "29.03.2026" << QStringList{
        "29.03.2026 01:30 | 29.03.2026 00:30", "29.03.2026 03:00 | 29.03.2026 01:00", "29.03.2026 03:30 | 29.03.2026 01:30"};
    // Inside the repeated hour the kept time carries the zone's abbreviation. Without it, 02:00 at
    // 00:00 UTC and 02:00 at 01:00 UTC would be the same text, and the list could not tell which
    // ring comes next.
    QTest::newRow("every 30 min, clocks back: the hour twice") << "every 30 min" << "01:30" << "25.10.2026" << QStringList{
        "25.10.2026 01:30 | 24.10.2026 23:30", "25.10.2026 02:00 CEST | 25.10.2026 00:00", "25.10.2026 02:30 CEST | 25.10.2026 00:30",
        "25.10.2026 02:00 CET | 25.10.2026 01:00", "25.10.2026 02:30 CET | 25.10.2026 01:30", "25.10.2026 03:00 | 25.10.2026 02:00"};
    // The wall time runs backwards here, from 02:15 CEST to 02:00 CET, while the real moments,
    // 00:15 and 01:00 UTC, stay 45 minutes apart. Comparing wall times alone would get their order
    // wrong.
    QTest::newRow("every 45 min, clocks back") << "every 45 min" << "01:30" << "25.10.2026" << QStringList{
        "25.10.2026 01:30 | 24.10.2026 23:30", "25.10.2026 02:15 CEST | 25.10.2026 00:15", "25.10.2026 02:00 CET | 25.10.2026 01:00",
        "25.10.2026 02:45 CET | 25.10.2026 01:45", "25.10.2026 03:30 | 25.10.2026 02:30"};
    // On 29.03. the alarm rings when the clock shows 03:00, but the list goes on keeping 02:30.
    // Storing 03:00 instead would shift the following days, and 30.03. has to ring at 02:30 again,
    // 00:30 UTC.
    QTest::newRow("daily 02:30, clocks forward: once, at 03:00") << "daily" << "02:30" << "28.03.2026" << QStringList{
        "28.03.2026 02:30 | 28.03.2026 01:30", "29.03.2026 02:30 | 29.03.2026 01:00", "30.03.2026 02:30 | 30.03.2026 00:30"};
    // The first pass is the one that counts, and firing moves the alarm to the next day, so 01:30
    // UTC brings no second ring. The mark CEST is gone again on 26.10., when 02:30 comes once.
    QTest::newRow("daily 02:30, clocks back: once") << "daily" << "02:30" << "24.10.2026" << QStringList{
        "24.10.2026 02:30 | 24.10.2026 00:30", "25.10.2026 02:30 CEST | 25.10.2026 00:30", "26.10.2026 02:30 | 26.10.2026 01:30"};
    // From 25.10. 00:30 UTC to 27.10. 01:30 UTC is 49 real hours: units of days count calendar
    // days, not spans of 24 hours.
    QTest::newRow("every 2 days keeps the wall time") << "every 2 days" << "02:30" << "23.10.2026" << QStringList{
        "23.10.2026 02:30 | 23.10.2026 00:30", "25.10.2026 02:30 CEST | 25.10.2026 00:30", "27.10.2026 02:30 | 27.10.2026 01:30"};
    QTest::newRow("weekly into the gap") << "weekly" << "02:15" << "22.03.2026" << QStringList{
        "22.03.2026 02:15 | 22.03.2026 01:15", "29.03.2026 02:15 | 29.03.2026 01:00", "05.04.2026 02:15 | 05.04.2026 00:15"};
    // clang-format on
}

// The running clock's way with an alarm: it rings when it is due at a check a few seconds after
// its moment and is moved on by its rule; its texts alone say when it rings next. It is never due a
// second before its moment.
void tst_ClockChanges::rings()
{
    QFETCH(QString, rule);
    QFETCH(QString, time);
    QFETCH(QString, date);
    QFETCH(QStringList, rings);
    TAlarm alarm{.Schedule = {time.toStdString(), date.toStdString(), rule.toStdString()}, .InUse = true};

    for (const QString &ring : rings) {
        const QStringList keptAndReal = ring.split(" | ");
        // The first round checks the texts the alarm was built with; each later round checks what
        // Fired wrote in the round before.
        QCOMPARE(QString::fromStdString(alarm.Schedule.Date() + " " + alarm.Schedule.Time()), keptAndReal[0]);
        const sys_seconds moment = utc(keptAndReal[1] + ":00");
        QVERIFY2(!TDueRule::IsDue(alarm, TAlarmMoment::AtReal(moment - seconds{1})), qPrintable(ring));
        // Three seconds late, as a periodic check may find it. The delay must not leak into the
        // schedule, for the next round expects its kept time and its moment on the rule's own
        // grid.
        const TAlarmMoment check = TAlarmMoment::AtReal(moment + seconds{3});
        QVERIFY2(TDueRule::IsDue(alarm, check), qPrintable(ring));
        alarm = TDueRule::Fired(alarm, check);
    }
}

void tst_ClockChanges::setBetweenThePasses_data()
{
    QTest::addColumn<QString>("time");
    QTest::addColumn<QString>("setAt"); // UTC
    QTest::addColumn<QString>("kept");  // the time the list keeps
    QTest::addColumn<QString>("rings"); // UTC
    QTest::addColumn<QString>("next");  // as the editor shows it when set

    // 02:10 on the night the clocks go back happens at 00:10 and 01:10 UTC.
    // clang-format off
    QTest::newRow("set before both") << "02:10" << "24.10.2026 23:50:00" << "02:10 CEST" << "25.10.2026 00:10" << "Next: Su 25.10.2026 02:10 CEST, in 20 min";
    // Set 30 seconds after 00:10 UTC, while the clock still shows 02:10. The running minute counts
    // as not yet passed, so the first pass is kept and the text says "now" instead of moving on to
    // 01:10 UTC.
    QTest::newRow("set in its own minute: the next check") << "02:10" << "25.10.2026 00:10:30" << "02:10 CEST" << "25.10.2026 00:10" << "Next: Su 25.10.2026 02:10 CEST, now";
    // At 00:40 UTC the first pass, 00:10, is over and the second, 01:10, is 30 minutes ahead, so
    // the kept time is marked CET.
    QTest::newRow("set between them") << "02:10" << "25.10.2026 00:40:00" << "02:10 CET" << "25.10.2026 01:10" << "Next: Su 25.10.2026 02:10 CET, in 30 min";
    // With both passes over, the later one is kept, and the alarm is due at once rather than lost.
    QTest::newRow("set after both: at once") << "02:10" << "25.10.2026 01:40:00" << "02:10 CET" << "25.10.2026 01:10" << "Next: now: 02:10 CET today has passed";
    // A pass written out by the user wins over the choice made from the clock: the alarm stays at
    // 00:10 UTC, already past at 00:40, although another 02:10 is still to come.
    QTest::newRow("a pass named stays") << "02:10 CEST" << "25.10.2026 00:40:00" << "02:10 CEST" << "25.10.2026 00:10" << "Next: now: 02:10 CEST today has passed";
    // +0100 is the offset of CET, so the second pass is meant: 23:50 to 01:10 UTC is 1 h 20 min.
    // The list keeps the offset as typed, while the editor's text shows the abbreviation.
    QTest::newRow("a pass named by its offset") << "02:10 +0100" << "24.10.2026 23:50:00" << "02:10 +0100" << "25.10.2026 01:10" << "Next: Su 25.10.2026 02:10 CET, in 1 h 20 min";
    QTest::newRow("a time that happens once names no pass") << "03:10" << "25.10.2026 01:40:00" << "03:10" << "25.10.2026 02:10" << "Next: Su 25.10.2026 03:10, in 30 min";
    // clang-format on
}

// An alarm for a wall time that happens twice, typed while the clock already shows the second pass
// ahead, rings at that second pass: the time it keeps names the pass it means.
void tst_ClockChanges::setBetweenThePasses()
{
    QFETCH(QString, time);
    QFETCH(QString, setAt);
    const TAlarmMoment set = TAlarmMoment::AtReal(utc(setAt));
    // The moment of setting goes into Typed because the pass is chosen there, once, and written
    // into the time text. RingsAt below gets the alarm alone and has to find the same pass from
    // that text.
    const TAlarm alarm{.Schedule = TAlarmSchedule::Typed(time.toStdString(), "25.10.2026", "-", set),
                       .InUse = true};

    QTEST(QString::fromStdString(alarm.Schedule.Time()), "kept");
    const std::optional<sys_seconds> rings = TDueRule::RingsAt(alarm);
    QVERIFY(rings);
    QTEST(utcText(*rings), "rings");
    QTEST(QString::fromStdString(TNextRingText::Of(alarm, set)), "next");
    // An alarm cannot be checked before it is set, so the later of the two moments is used. Set
    // after both passes, that is 01:40 UTC, half an hour after the ring moment of 01:10.
    QVERIFY(TDueRule::IsDue(alarm, TAlarmMoment::AtReal(std::max(*rings, utc(setAt)))));
    // For the row set between the passes this asks at 01:09:59 UTC, long after the first 02:10,
    // and so shows that the first pass does not make the alarm due.
    QVERIFY(!TDueRule::IsDue(alarm, TAlarmMoment::AtReal(*rings - seconds{1})));
}

void tst_ClockChanges::ringsThroughTheNight_data()
{
    // A byte array, since the zone object is built from the plain character pointer it gives.
    QTest::addColumn<QByteArray>("zone");
    QTest::addColumn<QString>("time");
    QTest::addColumn<QString>("date");
    QTest::addColumn<QString>("rule");
    // When the alarm was typed (UTC); empty for one the list holds as it stands.
    QTest::addColumn<QString>("typedAt");
    // Its first ring is snoozed for that many minutes; 0 for none.
    QTest::addColumn<int>("snooze");
    // The checks, every five seconds, from and to (UTC).
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    // The moments it rings at (UTC), each once.
    QTest::addColumn<QStringList>("rings");

    const QByteArray berlin = "Europe/Berlin";
    const QByteArray newYork = "America/New_York";
    const QByteArray lordHowe = "Australia/Lord_Howe";
    const QByteArray chatham = "Pacific/Chatham";
    // 2027: Berlin 28.03 02:00 CET -> 03:00 CEST (01:00 UTC), 31.10 03:00 CEST -> 02:00 CET (01:00 UTC);
    // New York 14.03 02:00 EST -> 03:00 EDT (07:00 UTC), 07.11 02:00 EDT -> 01:00 EST (06:00 UTC);
    // Lord Howe 04.04 02:00 +11 -> 01:30 +1030 (03.04 15:00 UTC), 03.10 02:00 +1030 -> 02:30 +11 (02.10 15:30
    // UTC); Chatham 04.04 03:45 +1345 -> 02:45 +1245 (03.04 14:00 UTC), 26.09 02:45 +1245 -> 03:45 +1345
    // (25.09 14:00 UTC).
    // clang-format off
    QTest::newRow("Berlin back, every 1 h") << berlin << "01:30" << "31.10.2027" << "every 1 h" << "" << 0 << "30.10.2027 23:00" << "31.10.2027 03:00"
        << QStringList{"30.10.2027 23:30", "31.10.2027 00:30", "31.10.2027 01:30", "31.10.2027 02:30"};
    // The clock shows 02:00 and 02:30 twice, so five rings half an hour apart fall on three
    // different wall times.
    QTest::newRow("Berlin back, every 30 min") << berlin << "02:00" << "31.10.2027" << "every 30 min" << "" << 0 << "30.10.2027 23:50" << "31.10.2027 02:10"
        << QStringList{"31.10.2027 00:00", "31.10.2027 00:30", "31.10.2027 01:00", "31.10.2027 01:30", "31.10.2027 02:00"};
    QTest::newRow("Berlin back, every 90 min") << berlin << "01:15" << "31.10.2027" << "every 90 min" << "" << 0 << "30.10.2027 23:00" << "31.10.2027 03:00"
        << QStringList{"30.10.2027 23:15", "31.10.2027 00:45", "31.10.2027 02:15"};
    // 00:30 CET is 23:30 UTC; 90 minutes on is 01:00 UTC, the very instant of the change, shown as
    // 03:00 CEST.
    QTest::newRow("Berlin forward, every 90 min") << berlin << "00:30" << "28.03.2027" << "every 90 min" << "" << 0 << "27.03.2027 23:00" << "28.03.2027 03:00"
        << QStringList{"27.03.2027 23:30", "28.03.2027 01:00", "28.03.2027 02:30"};
    // A snooze of 60 minutes from 02:10 CEST ends at 02:10 CET. The wall time is the same as
    // before, so the snoozed alarm has to name its pass, or it would be due again at once.
    QTest::newRow("Berlin back, snooze 60") << berlin << "02:10" << "31.10.2027" << "-" << "" << 60 << "30.10.2027 23:00" << "31.10.2027 03:00"
        << QStringList{"31.10.2027 00:10", "31.10.2027 01:10"};
    QTest::newRow("Berlin, typed before both passes") << berlin << "02:10" << "31.10.2027" << "-" << "30.10.2027 23:50" << 0 << "30.10.2027 23:50" << "31.10.2027 03:00"
        << QStringList{"31.10.2027 00:10"};
    QTest::newRow("Berlin, typed between the passes") << berlin << "02:10" << "31.10.2027" << "-" << "31.10.2027 00:40" << 0 << "31.10.2027 00:40" << "31.10.2027 03:00"
        << QStringList{"31.10.2027 01:10"};
    // 05.04.2027 is the first Monday after the alarm's date and lies past the last day, so no ring
    // is left, even though the date itself has gone by. The next row shows that the last day
    // itself still counts.
    QTest::newRow("Berlin, until before the first Monday") << berlin << "12:00" << "01.04.2027" << "Mo until 02.04.2027" << "" << 0 << "05.04.2027 09:00" << "05.04.2027 11:00"
        << QStringList{};
    QTest::newRow("Berlin, until on the first Monday") << berlin << "12:00" << "01.04.2027" << "Mo until 05.04.2027" << "" << 0 << "05.04.2027 09:00" << "05.04.2027 11:00"
        << QStringList{"05.04.2027 10:00"};

    QTest::newRow("New York back, every 1 h") << newYork << "01:30" << "07.11.2027" << "every 1 h" << "" << 0 << "07.11.2027 05:00" << "07.11.2027 08:00"
        << QStringList{"07.11.2027 05:30", "07.11.2027 06:30", "07.11.2027 07:30"};
    QTest::newRow("New York back, every 60 min") << newYork << "00:30" << "07.11.2027" << "every 60 min" << "" << 0 << "07.11.2027 04:00" << "07.11.2027 08:00"
        << QStringList{"07.11.2027 04:30", "07.11.2027 05:30", "07.11.2027 06:30", "07.11.2027 07:30"};
    // The first check comes at 01:45 EST. The unmarked 01:30 means the first pass, 05:30 UTC, so
    // it rings late at 06:45 and then at 08:30, three hours after 05:30. Counting from the second
    // pass would give 09:30, and from the late ring 09:45.
    QTest::newRow("New York back, every 3 h first asked after both passes") << newYork << "01:30" << "07.11.2027" << "every 3 h" << "" << 0 << "07.11.2027 06:45" << "07.11.2027 09:00"
        << QStringList{"07.11.2027 06:45", "07.11.2027 08:30"};
    QTest::newRow("New York forward, every 1 h") << newYork << "01:30" << "14.03.2027" << "every 1 h" << "" << 0 << "14.03.2027 06:00" << "14.03.2027 09:00"
        << QStringList{"14.03.2027 06:30", "14.03.2027 07:30", "14.03.2027 08:30"};
    QTest::newRow("New York back, snooze 60") << newYork << "01:10" << "07.11.2027" << "-" << "" << 60 << "07.11.2027 05:00" << "07.11.2027 07:30"
        << QStringList{"07.11.2027 05:10", "07.11.2027 06:10"};
    QTest::newRow("New York, typed between the passes") << newYork << "01:30" << "07.11.2027" << "-" << "07.11.2027 05:45" << 0 << "07.11.2027 05:45" << "07.11.2027 08:00"
        << QStringList{"07.11.2027 06:30"};
    // Nothing is typed here: the mark EST in the stored text is enough to pass over 05:30 UTC and
    // ring at 06:30.
    QTest::newRow("New York, the second pass as the list keeps it") << newYork << "01:30 EST" << "07.11.2027" << "-" << "" << 0 << "07.11.2027 05:00" << "07.11.2027 08:00"
        << QStringList{"07.11.2027 06:30"};
    QTest::newRow("New York, until before the first Sunday") << newYork << "01:30" << "01.11.2027" << "Su until 06.11.2027" << "" << 0 << "07.11.2027 05:00" << "07.11.2027 08:00"
        << QStringList{};

    // The change here is 30 minutes, not an hour: 01:30 at +11 is 14:30 UTC and 01:30 at +1030 is
    // 15:00 UTC. Code that took every change for a full hour would fail in these rows.
    QTest::newRow("Lord Howe back, every 30 min") << lordHowe << "01:00" << "04.04.2027" << "every 30 min" << "" << 0 << "03.04.2027 13:50" << "03.04.2027 16:10"
        << QStringList{"03.04.2027 14:00", "03.04.2027 14:30", "03.04.2027 15:00", "03.04.2027 15:30", "03.04.2027 16:00"};
    QTest::newRow("Lord Howe back, every 1 h") << lordHowe << "01:40" << "04.04.2027" << "every 1 h" << "" << 0 << "03.04.2027 14:00" << "03.04.2027 17:00"
        << QStringList{"03.04.2027 14:40", "03.04.2027 15:40", "03.04.2027 16:40"};
    QTest::newRow("Lord Howe forward, every 30 min") << lordHowe << "01:30" << "03.10.2027" << "every 30 min" << "" << 0 << "02.10.2027 14:50" << "02.10.2027 16:40"
        << QStringList{"02.10.2027 15:00", "02.10.2027 15:30", "02.10.2027 16:00", "02.10.2027 16:30"};
    // The 30-minute snooze matches the size of the change, so the clock shows 01:35 at both rings,
    // 14:35 and 15:05 UTC.
    QTest::newRow("Lord Howe back, snooze 30") << lordHowe << "01:35" << "04.04.2027" << "-" << "" << 30 << "03.04.2027 14:00" << "03.04.2027 16:00"
        << QStringList{"03.04.2027 14:35", "03.04.2027 15:05"};
    QTest::newRow("Lord Howe back, snooze 60") << lordHowe << "01:40" << "04.04.2027" << "-" << "" << 60 << "03.04.2027 14:00" << "03.04.2027 16:00"
        << QStringList{"03.04.2027 14:40", "03.04.2027 15:40"};
    QTest::newRow("Lord Howe, typed between the passes") << lordHowe << "01:45" << "04.04.2027" << "-" << "03.04.2027 14:50" << 0 << "03.04.2027 14:50" << "03.04.2027 16:00"
        << QStringList{"03.04.2027 15:15"};

    // The offsets include 45 minutes and the change comes at 03:45, not on a full hour. 02:00 at
    // +1345 is 12:15 UTC, and the real steps of 90 minutes go on from there: 13:45, then 15:15,
    // shown as 04:00.
    QTest::newRow("Chatham back, every 90 min") << chatham << "02:00" << "04.04.2027" << "every 90 min" << "" << 0 << "03.04.2027 12:00" << "03.04.2027 17:00"
        << QStringList{"03.04.2027 12:15", "03.04.2027 13:45", "03.04.2027 15:15", "03.04.2027 16:45"};
    QTest::newRow("Chatham back, every 1 h") << chatham << "03:00" << "04.04.2027" << "every 1 h" << "" << 0 << "03.04.2027 13:00" << "03.04.2027 15:30"
        << QStringList{"03.04.2027 13:15", "03.04.2027 14:15", "03.04.2027 15:15"};
    QTest::newRow("Chatham forward, every 90 min") << chatham << "01:45" << "26.09.2027" << "every 90 min" << "" << 0 << "25.09.2027 12:50" << "25.09.2027 16:10"
        << QStringList{"25.09.2027 13:00", "25.09.2027 14:30", "25.09.2027 16:00"};
    QTest::newRow("Chatham back, snooze 60") << chatham << "03:00" << "04.04.2027" << "-" << "" << 60 << "03.04.2027 13:00" << "03.04.2027 15:00"
        << QStringList{"03.04.2027 13:15", "03.04.2027 14:15"};
    // Typed at 13:30 UTC, when the clock shows 03:15 for the first time; 03:00 has passed once, at
    // 13:15, and comes again at 14:15.
    QTest::newRow("Chatham, typed between the passes") << chatham << "03:00" << "04.04.2027" << "-" << "03.04.2027 13:30" << 0 << "03.04.2027 13:30" << "03.04.2027 15:00"
        << QStringList{"03.04.2027 14:15"};
    // clang-format on
}

// The clock's checks every five seconds through a night, with nothing but the list between them:
// each ring comes once, at its moment, and a snooze waits its minutes of real time.
void tst_ClockChanges::ringsThroughTheNight()
{
    QFETCH(QByteArray, zone);
    QFETCH(QString, time);
    QFETCH(QString, date);
    QFETCH(QString, rule);
    QFETCH(QString, typedAt);
    QFETCH(int, snooze);
    QFETCH(QString, from);
    QFETCH(QString, to);
    // Has to come before the schedule is built and outlive the loop, since Typed and AtReal work
    // on the local clock.
    const TLocalZone local(zone.constData());
    // With no moment of typing the texts go in unchanged, as if loaded from the list. Otherwise
    // Typed may add the pass to the time, which is what the rows typed between the passes rely on.
    const TAlarmSchedule schedule =
        typedAt.isEmpty() ? TAlarmSchedule(time.toStdString(), date.toStdString(), rule.toStdString())
                          : TAlarmSchedule::Typed(time.toStdString(), date.toStdString(), rule.toStdString(),
                                                  TAlarmMoment::AtReal(utc(typedAt + ":00")));
    std::vector<TAlarm> alarms{{.Schedule = schedule, .InUse = true}};

    QStringList rung;
    // Both ends are included. The expected rings are whole minutes and so are the starts, so steps
    // of five seconds land on them exactly.
    for (sys_seconds check = utc(from + ":00"); check <= utc(to + ":00"); check += seconds{5}) {
        const TAlarmMoment now = TAlarmMoment::AtReal(check);
        for (const TAlarm &alarm : TDueRule::DueAlarms(alarms, now)) {
            rung << utcText(check);
            // Found by value, so this must come before the row is changed. The reference must not
            // be used after the push_back below, which can move the vector's storage.
            TAlarm &row = *std::find(alarms.begin(), alarms.end(), alarm);
            row = TDueRule::Fired(row, now);
            if (snooze == 0)
                continue;
            // The exchange hands over the minutes and leaves 0, so the snoozed ring is not snoozed
            // again. The snooze is made from the alarm as it rang, not from the row already moved
            // on; it joins the list as a row of its own when the alarm keeps its row, and
            // otherwise takes that row's place.
            const TAlarm snoozed = TSnoozeRule::Snoozed(alarm, now, std::exchange(snooze, 0));
            if (TSnoozeRule::KeepsItsRow(alarm))
                alarms.push_back(snoozed);
            else
                row = snoozed;
        }
    }
    // The whole list is compared, so a ring that is missing, doubled or late by a minute fails the
    // row.
    QTEST(rung, "rings");
}

// Qt's main without a GUI, so the tests run on machines with no display. The moc output is
// included after it because the Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(tst_ClockChanges)
#include "tst_clockchanges.moc"
