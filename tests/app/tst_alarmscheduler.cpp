#include "AlarmScheduler.h"

#include "AlarmListFile.h"
#include "Clock.h"
#include "LocalZone.h"
#include "Qfs_File.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>
#include <vector>

Q_DECLARE_METATYPE(std::vector<TAlarm>)

namespace {

// A Friday morning.
const QDateTime kNow(QDate(2026, 12, 18), QTime(7, 30, 3));

TAlarm alarmAt(const char *time, const char *date = "18.12.2026", const char *rule = "-", bool inUse = true)
{
    return {.Schedule = {time, date, rule}, .Text = "Wake up", .InUse = inUse};
}

// One program's side of the list: its file component, list and scheduler.
struct TProgram
{
    explicit TProgram(const std::string &path) : Alarms(File, path, std::chrono::milliseconds(100))
    {
        File.SetOverwrite(true);
        Scheduler.OnAlarmRang = [this](const TAlarm &rung, const TAlarmMoment &) { Rung.push_back(rung); };
        Scheduler.OnArmed = [this](const std::optional<QDateTime> &moment) { Armed.push_back(moment); };
    }
    TQfs_File File;
    TAlarmStore Alarms;
    TAlarmScheduler Scheduler{Alarms};
    std::vector<TAlarm> Rung;
    // What each arming handed out, by the system's wall clock.
    std::vector<std::optional<QDateTime>> Armed;
};

// The moment the program's due timer waits for; an invalid one while it waits for none.
QDateTime armedFor(const TProgram &program)
{
    return program.Scheduler.ArmedFor().value_or(QDateTime());
}

// The last arming handed out the moment the due timer waits for, moved from the test's clock to
// the system's wall clock, or none when it waits for none.
bool handedOutWhatItArmed(const TProgram &program)
{
    const std::optional<QDateTime> armed = program.Scheduler.ArmedFor();
    if (program.Armed.empty() || armed.has_value() != program.Armed.back().has_value())
        return false;
    const qint64 expected = QDateTime::currentMSecsSinceEpoch() + kNow.msecsTo(armed.value_or(kNow));
    return !armed || qAbs(program.Armed.back()->toMSecsSinceEpoch() - expected) < 2000;
}

} // namespace

// When the next alarm becomes due, for the timer that waits for it: by rule and by snooze,
// re-armed as the list changes here or in another program, and the check run at that moment.
class tst_AlarmScheduler : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void nextDue_data();
    void nextDue();
    void timerFollowsTheList();
    void listChangedByAnotherProgram();
    void alarmRingsAtItsMoment();
    void hourThatHappensTwice_data();
    void hourThatHappensTwice();

private:
    void writeList(const std::vector<TAlarm> &alarms);

    std::unique_ptr<QTemporaryDir> m_dir;
    std::string m_path;
};

void tst_AlarmScheduler::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    m_path = QFile::encodeName(m_dir->filePath("alarm.lst")).toStdString();
    TClock::SetNow(kNow);
    TClock::SetElapsed(std::chrono::hours(1));
}

void tst_AlarmScheduler::cleanup()
{
    TClock::UseSystemClock();
}

void tst_AlarmScheduler::writeList(const std::vector<TAlarm> &alarms)
{
    TQfs_File file;
    QVERIFY(TAlarmListFile(file).Save(m_path, alarms));
}

void tst_AlarmScheduler::nextDue_data()
{
    QTest::addColumn<std::vector<TAlarm>>("alarms");
    // The first alarm, as it rang, is snoozed for five minutes at kNow.
    QTest::addColumn<bool>("snoozed");
    // The clock afterwards, and the real time passed since kNow.
    QTest::addColumn<QDateTime>("now");
    QTest::addColumn<int>("secondsPassed");
    QTest::addColumn<QDateTime>("expected");

    const QDate today = kNow.date();
    QTest::newRow("one-shot later today")
        << std::vector{alarmAt("08:15")} << false << kNow << 0 << QDateTime(today, QTime(8, 15));
    QTest::newRow("one-shot due now is the check's")
        << std::vector{alarmAt("07:30")} << false << kNow << 0 << QDateTime();
    QTest::newRow("one-shot passed") << std::vector{alarmAt("07:00")} << false << kNow << 0 << QDateTime();
    QTest::newRow("switched off") << std::vector{alarmAt("08:15", "18.12.2026", "-", false)} << false << kNow
                                  << 0 << QDateTime();
    QTest::newRow("repeating moves on to tomorrow")
        << std::vector{alarmAt("07:00", "18.12.2026", "daily")} << false << kNow << 0
        << QDateTime(today.addDays(1), QTime(7, 0));
    QTest::newRow("earliest of several, off ones left out")
        << std::vector{alarmAt("09:00"), alarmAt("07:45", "18.12.2026", "-", false), alarmAt("08:15"),
                       alarmAt("07:50", "19.12.2026")}
        << false << kNow << 0 << QDateTime(today, QTime(8, 15));
    QTest::newRow("snoozed five minutes") << std::vector{alarmAt("07:25", "18.12.2026", "-", false)} << true
                                          << kNow << 0 << QDateTime(today, QTime(7, 35));
    QTest::newRow("snoozed, then the clock went back half an hour")
        << std::vector{alarmAt("07:25", "18.12.2026", "-", false)} << true << kNow.addSecs(-30 * 60 + 60)
        << 60 << kNow.addSecs(-30 * 60 + 5 * 60);
}

void tst_AlarmScheduler::nextDue()
{
    QFETCH(std::vector<TAlarm>, alarms);
    QFETCH(bool, snoozed);
    QFETCH(QDateTime, now);
    QFETCH(int, secondsPassed);
    QFETCH(QDateTime, expected);
    writeList(alarms);
    TProgram program(m_path);
    QCOMPARE(program.Alarms.Read(), TAlarmStore::TOutcome::Done);
    if (snoozed)
        QVERIFY(TAlarmStore::IsMade(program.Scheduler.Snooze(program.Alarms.Alarms().front(), 5, 0)));
    TClock::SetNow(now);
    TClock::SetElapsed(std::chrono::hours(1) + std::chrono::seconds(secondsPassed));

    QCOMPARE(program.Scheduler.NextDue().value_or(QDateTime()), expected);
}

// Every change here arms the timer for the list as it is then; with nothing to come it waits for
// nothing.
void tst_AlarmScheduler::timerFollowsTheList()
{
    TProgram program(m_path);
    program.Scheduler.ListChanged();
    QCOMPARE(armedFor(program), QDateTime());
    QVERIFY(handedOutWhatItArmed(program));

    program.Alarms.Add(alarmAt("09:00"));
    program.Scheduler.ListChanged();
    QCOMPARE(armedFor(program), QDateTime(kNow.date(), QTime(9, 0)));
    QVERIFY(handedOutWhatItArmed(program));

    program.Alarms.Add(alarmAt("08:15"));
    program.Scheduler.ListChanged();
    QCOMPARE(armedFor(program), QDateTime(kNow.date(), QTime(8, 15)));
    QVERIFY(handedOutWhatItArmed(program));

    const std::uint32_t earlier = program.Alarms.Alarms().back().Id;
    program.Alarms.SetInUse(earlier, false);
    program.Scheduler.ListChanged(earlier);
    QCOMPARE(armedFor(program), QDateTime(kNow.date(), QTime(9, 0)));
    QVERIFY(handedOutWhatItArmed(program));

    program.Alarms.Remove(program.Alarms.Alarms().front().Id);
    program.Scheduler.ListChanged();
    QCOMPARE(armedFor(program), QDateTime());
    QVERIFY(handedOutWhatItArmed(program));

    // A snooze of the alarm switched off above arms it for its minutes.
    QVERIFY(TAlarmStore::IsMade(program.Scheduler.Snooze(program.Alarms.Alarms().front(), 10, 0)));
    QCOMPARE(armedFor(program), QDateTime(kNow.date(), QTime(7, 40)));
    QVERIFY(handedOutWhatItArmed(program));
}

// An alarm another program saved is armed for by the next check that reads it.
void tst_AlarmScheduler::listChangedByAnotherProgram()
{
    writeList({alarmAt("09:00")});
    TProgram here(m_path);
    here.Scheduler.Check();
    QCOMPARE(armedFor(here), QDateTime(kNow.date(), QTime(9, 0)));

    TProgram there(m_path);
    QCOMPARE(there.Alarms.Read(), TAlarmStore::TOutcome::Done);
    QCOMPARE(there.Alarms.Add(alarmAt("07:45")), TAlarmStore::TOutcome::Done);
    bool changed = false;
    here.Scheduler.OnChecked = [&](bool alarmsChanged) { changed = alarmsChanged; };
    here.Scheduler.Check();
    QVERIFY(changed);
    QCOMPARE(armedFor(here), QDateTime(kNow.date(), QTime(7, 45)));
}

// The timer runs the check at the alarm's moment, with no other check to wait for: the clock is
// set to the moment while the timer waits the little real time left to it.
void tst_AlarmScheduler::alarmRingsAtItsMoment()
{
    const QDateTime moment(kNow.date(), QTime(7, 31));
    TClock::SetNow(moment.addMSecs(-200));
    TProgram program(m_path);
    program.Alarms.Add(alarmAt("07:31"));
    program.Scheduler.ListChanged();
    QCOMPARE(armedFor(program), moment);
    TClock::SetNow(moment);

    QTRY_COMPARE_WITH_TIMEOUT(program.Rung.size(), std::size_t(1), 1000);
    QCOMPARE(program.Rung.front().Text, "Wake up");
    QVERIFY(!program.Alarms.Alarms().front().InUse);
}

void tst_AlarmScheduler::hourThatHappensTwice_data()
{
    QTest::addColumn<QString>("time");
    QTest::addColumn<QDateTime>("seen");
    QTest::addColumn<QDateTime>("rings");

    // In Berlin 02:10 on 25.10.2026 happens at 00:10 UTC (summer time) and again at 01:10 UTC.
    const auto utc = [](int day, int hour, int minute) {
        return QDateTime(QDate(2026, 10, day), QTime(hour, minute), Qt::UTC);
    };
    QTest::newRow("seen before the first pass") << "02:10" << utc(24, 23, 50) << utc(25, 0, 10);
    QTest::newRow("the first pass named") << "02:10 CEST" << utc(24, 23, 50) << utc(25, 0, 10);
    QTest::newRow("the second pass named, as --in 30m at 02:40 summer time adds it")
        << "02:10 CET" << utc(25, 0, 40) << utc(25, 1, 10);
    QTest::newRow("the second pass named, seen before the first")
        << "02:10 CET" << utc(24, 23, 50) << utc(25, 1, 10);
}

// An alarm for 02:10 the night the clocks go back rings once: at the pass its time names ("02:10
// CET"), else at the first.
void tst_AlarmScheduler::hourThatHappensTwice()
{
    QFETCH(QString, time);
    QFETCH(QDateTime, seen);
    QFETCH(QDateTime, rings);
    const TLocalZone berlin("Europe/Berlin");
    writeList({alarmAt(time.toLatin1().constData(), "25.10.2026")});
    TClock::SetNow(seen.toLocalTime());
    TProgram program(m_path);
    program.Scheduler.Check();
    QCOMPARE(armedFor(program), rings);

    TClock::SetNow(rings.addSecs(-1).toLocalTime());
    program.Scheduler.Check();
    QVERIFY(program.Rung.empty());
    TClock::SetNow(rings.toLocalTime());
    program.Scheduler.Check();
    QCOMPARE(program.Rung.size(), std::size_t(1));
    TClock::SetNow(rings.addSecs(3600).toLocalTime());
    program.Scheduler.Check();
    QCOMPARE(program.Rung.size(), std::size_t(1));
}

QTEST_GUILESS_MAIN(tst_AlarmScheduler)
#include "tst_alarmscheduler.moc"
