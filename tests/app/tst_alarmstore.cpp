#include "AlarmStore.h"

#include "AlarmListFile.h"
#include "AlarmSamples.h"
#include "DueRule.h"
#include "ListChanges.h"
#include "Qfs_File.h"
#include "Qfs_LockFile.h"
#include "StorageFiles.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace AlarmSamples;
using TOutcome = TAlarmStore::TOutcome;

Q_DECLARE_METATYPE(std::vector<TAlarm>)

namespace QTest {
// The words of a change, for a failed comparison.
template <> inline char *toString(const TListChange &change)
{
    return qstrdup(TListChanges::Words(change).c_str());
}
} // namespace QTest

namespace {

// A Friday, long after the sample alarms' moments.
constexpr TAlarmMoment kNow{2026, 12, 18, 7, 30, 3};

TAlarm repeating(const char *rule, const char *date = "18.12.2026")
{
    return {.Schedule = {"07:30", date, rule}, .Text = "Wake up", .InUse = true};
}

// One program's side of a shared list: its own file component and list.
struct TProgram
{
    explicit TProgram(const std::string &path) : Alarms(File, path, std::chrono::milliseconds(100))
    {
        File.SetOverwrite(true);
    }
    TQfs_File File;
    TAlarmStore Alarms;
};

// What may befall an alarm while its editor is open.
enum class TMeanwhile
{
    Nothing,
    Fired,
    SwitchedOff,
    Deleted,
    Snoozed,
};

void befall(TAlarmStore &alarms, TMeanwhile meanwhile)
{
    const std::uint32_t id = alarms.Alarms()[0].Id;
    TAlarm rung;
    switch (meanwhile) {
    case TMeanwhile::Nothing:
        return;
    case TMeanwhile::Fired:
        QCOMPARE(alarms.Fire(id, kNow), TOutcome::Done);
        return;
    case TMeanwhile::SwitchedOff:
        QCOMPARE(alarms.SetInUse(id, false), TOutcome::Done);
        return;
    case TMeanwhile::Deleted:
        QCOMPARE(alarms.Remove(id), TOutcome::Done);
        return;
    case TMeanwhile::Snoozed:
        QCOMPARE(alarms.Fire(id, kNow, &rung), TOutcome::Done);
        TAlarm snoozed = rung;
        snoozed.Schedule = {"07:35", "18.12.2026", "-"};
        QCOMPARE(alarms.PutOff(rung, snoozed), TOutcome::Done);
        return;
    }
}

TListChange added(const TAlarm &alarm)
{
    return {.Kind = TListChange::TKind::Added, .After = alarm};
}

// The changes a set-aside file holds.
std::vector<TListChange> setAsideChanges(const std::string &path)
{
    TQfs_File file;
    return TListChanges::Decode(TAlarmListFile(file).LoadBytes(path).Bytes);
}

std::vector<TAlarm> withoutIds(std::vector<TAlarm> alarms)
{
    for (TAlarm &alarm : alarms)
        alarm.Id = 0;
    return alarms;
}

} // namespace

Q_DECLARE_METATYPE(TMeanwhile)
Q_DECLARE_METATYPE(TOutcome)

// The alarm list that the options window and the command line share: room, adding and removing,
// and two programs over one file, each change made to the file as it is then.
class tst_AlarmStore : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void addNeedsRoom_data();
    void addNeedsRoom();
    void changesOfTwoProgramsAreKept();
    void editOfAnAlarmDeletedElsewhereIsKept();
    void editChangesOnlyWhatTheUserChanged_data();
    void editChangesOnlyWhatTheUserChanged();
    void switchOffFiresOnceInAll();
    void repeatingAlarmFiresOnceAndMovesOn();
    void snoozeOfARepeatingAlarmAddsAOneShot_data();
    void snoozeOfARepeatingAlarmAddsAOneShot();
    void olderListIsWrittenBackAsItWas();
    void dayTheCalendarLacksIsKeptAndNeverDue();
    void readRefusedKeepsTheList();
    void vanishedListIsKeptAndWrittenBack();
    void replacedListIsReadAsNow();
    void failedSaveKeepsTheChange();
    void snoozeOnAReadOnlyListIsKeptUnsaved();
    void busyLockKeepsTheChange();
    void unsavedAlarmsAreSetAsideAtTheEnd();
    void unsavedAlarmsGoToTheStateFolderWhenTheListsFolderTakesNone();
    void setAsideAlarmsAreTakenIn_data();
    void setAsideAlarmsAreTakenIn();
    void changesSetAsideAreMadeToTheListAsItIsNow();
    void removedAlarmIsTakenAsDeletedWithOthersChanges();
    void cleanup();

private:
    void writeList(const std::vector<TAlarm> &alarms);
    std::vector<TAlarm> readList();

    std::unique_ptr<QTemporaryDir> m_dir;
    std::string m_path;
    std::string m_stateAside;
};

void tst_AlarmStore::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    m_path = QFile::encodeName(m_dir->filePath("alarm.lst")).toStdString();
    qputenv("XDG_STATE_HOME", QFile::encodeName(m_dir->filePath("state")));
    m_stateAside = QFile::encodeName(m_dir->filePath("state/VeskClock/alarm.lst.unsaved")).toStdString();
}

// The temporary folder goes with what a test made read-only in it.
void tst_AlarmStore::cleanup()
{
    QFile::setPermissions(m_dir->path(),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    QFile::setPermissions(QFile::decodeName(m_path.c_str()),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

void tst_AlarmStore::writeList(const std::vector<TAlarm> &alarms)
{
    TQfs_File file;
    QVERIFY(TAlarmListFile(file).Save(m_path, alarms));
}

std::vector<TAlarm> tst_AlarmStore::readList()
{
    TQfs_File file;
    return TAlarmListFile(file).Load(m_path).Alarms;
}

void tst_AlarmStore::addNeedsRoom_data()
{
    QTest::addColumn<int>("alarms");
    QTest::addColumn<int>("reserved");
    QTest::addColumn<bool>("added");
    QTest::newRow("no file") << -1 << 0 << true;
    QTest::newRow("nine alarms") << 9 << 0 << true;
    QTest::newRow("ten alarms") << 10 << 0 << false;
    QTest::newRow("a long list") << 12 << 0 << false;
    QTest::newRow("eight and one the editor adds") << 8 << 1 << true;
    QTest::newRow("nine and one the editor adds") << 9 << 1 << false;
}

// Room while the list holds fewer than ten alarms, those promised elsewhere counting; a full
// list's file stays byte for byte.
void tst_AlarmStore::addNeedsRoom()
{
    QFETCH(int, alarms);
    QFETCH(int, reserved);
    QFETCH(bool, added);
    if (alarms >= 0)
        writeList(AlarmSamples::alarms(alarms));
    const QByteArray before = StorageFiles::readBack(QFile::decodeName(m_path.c_str()));
    TProgram program(m_path);
    QCOMPARE(program.Alarms.Read(), TOutcome::Done);
    QCOMPARE(program.Alarms.HasRoom(std::size_t(reserved)), added);

    const TOutcome outcome = program.Alarms.Add(alarm(42), std::size_t(reserved));
    QCOMPARE(outcome, added ? TOutcome::Done : TOutcome::NoRoom);
    std::vector<TAlarm> expected = AlarmSamples::alarms(std::max(alarms, 0));
    if (added) {
        expected.push_back(alarm(42));
        QCOMPARE(readList(), expected);
    } else {
        QCOMPARE(StorageFiles::readBack(QFile::decodeName(m_path.c_str())), before);
    }
    QCOMPARE(withoutIds(program.Alarms.Alarms()), expected);
}

// Two programs over one file, each having read it once: what each adds, removes and switches is
// made to the file as the other left it, and the alarms keep their ids through the other's saves.
void tst_AlarmStore::changesOfTwoProgramsAreKept()
{
    writeList(alarms(3));
    TProgram here(m_path), there(m_path);
    QCOMPARE(here.Alarms.Read(), TOutcome::Done);
    QCOMPARE(there.Alarms.Read(), TOutcome::Done);
    const std::uint32_t second = here.Alarms.Alarms()[1].Id;
    const std::uint32_t third = here.Alarms.Alarms()[2].Id;

    QCOMPARE(there.Alarms.Add(alarm(7)), TOutcome::Done);
    QCOMPARE(there.Alarms.Remove(there.Alarms.Alarms()[0].Id), TOutcome::Done);
    QCOMPARE(here.Alarms.Add(alarm(8)), TOutcome::Done);
    QCOMPARE(here.Alarms.Remove(second), TOutcome::Done);
    QCOMPARE(here.Alarms.SetInUse(third, false), TOutcome::Done);

    TAlarm third0 = alarm(2);
    third0.InUse = false;
    const std::vector<TAlarm> expected{third0, alarm(7), alarm(8)};
    QCOMPARE(readList(), expected);
    QCOMPARE(withoutIds(here.Alarms.Alarms()), expected);
    QCOMPARE(here.Alarms.Alarms()[0].Id, third);
    QVERIFY(there.Alarms.ReadIfChanged());
    QCOMPARE(withoutIds(there.Alarms.Alarms()), expected);
    QVERIFY(!there.Alarms.ReadIfChanged());
}

// The user edited an alarm the other program deleted meanwhile: what was typed is kept, at the end.
void tst_AlarmStore::editOfAnAlarmDeletedElsewhereIsKept()
{
    writeList(alarms(2));
    TProgram here(m_path), there(m_path);
    QCOMPARE(here.Alarms.Read(), TOutcome::Done);
    QCOMPARE(there.Alarms.Read(), TOutcome::Done);
    const TAlarm given = here.Alarms.Alarms()[0];
    TAlarm edited = given;
    edited.Text = "Edited here";
    QCOMPARE(there.Alarms.Remove(there.Alarms.Alarms()[0].Id), TOutcome::Done);
    QCOMPARE(here.Alarms.Edit(given, edited), TOutcome::Done);
    edited.Id = 0;
    QCOMPARE(readList(), (std::vector<TAlarm>{alarm(1, false), edited}));
}

void tst_AlarmStore::editChangesOnlyWhatTheUserChanged_data()
{
    QTest::addColumn<TMeanwhile>("meanwhile");
    QTest::addColumn<bool>("elsewhere");
    QTest::addColumn<QString>("change");
    QTest::addColumn<std::vector<TAlarm>>("expected");

    const TAlarm daily = repeating("daily");
    const TAlarm movedOn = repeating("daily", "19.12.2026");
    TAlarm off = daily;
    off.InUse = false;
    const TAlarm snoozed{.Schedule = {"07:35", "18.12.2026", "-"}, .Text = "Wake up", .InUse = true};
    const TAlarm other = alarm(1);
    const auto message = [](TAlarm alarm) {
        alarm.Text = "Edited";
        return alarm;
    };
    const TAlarm rescheduled{.Schedule = {"08:00", "18.12.2026", "daily"}, .Text = "Wake up", .InUse = true};
    using TList = std::vector<TAlarm>;

    for (const bool elsewhere : {false, true}) {
        const char *where = elsewhere ? "there" : "here";
        const auto row = [&](const char *name) -> QTestData & { return QTest::addRow("%s %s", name, where); };
        row("unchanged, nothing") << TMeanwhile::Nothing << elsewhere << "" << TList{daily, other};
        row("message, nothing") << TMeanwhile::Nothing << elsewhere << "message"
                                << TList{message(daily), other};
        row("time, nothing") << TMeanwhile::Nothing << elsewhere << "time" << TList{rescheduled, other};
        row("unchanged, fired") << TMeanwhile::Fired << elsewhere << "" << TList{movedOn, other};
        row("message, fired") << TMeanwhile::Fired << elsewhere << "message"
                              << TList{message(movedOn), other};
        row("time, fired") << TMeanwhile::Fired << elsewhere << "time" << TList{rescheduled, other};
        row("unchanged, switched off") << TMeanwhile::SwitchedOff << elsewhere << "" << TList{off, other};
        row("message, switched off") << TMeanwhile::SwitchedOff << elsewhere << "message"
                                     << TList{message(off), other};
        row("unchanged, deleted") << TMeanwhile::Deleted << elsewhere << "" << TList{other};
        row("message, deleted") << TMeanwhile::Deleted << elsewhere << "message"
                                << TList{other, message(daily)};
        row("unchanged, snoozed") << TMeanwhile::Snoozed << elsewhere << "" << TList{movedOn, other, snoozed};
        row("message, snoozed") << TMeanwhile::Snoozed << elsewhere << "message"
                                << TList{message(movedOn), other, snoozed};
    }
}

// The editor open on a daily alarm while it rings, is switched, deleted or snoozed, by this
// program or another: the save changes only what the user changed, never brings back the alarm
// as the editor was given it, and writes nothing when nothing was changed.
void tst_AlarmStore::editChangesOnlyWhatTheUserChanged()
{
    QFETCH(TMeanwhile, meanwhile);
    QFETCH(bool, elsewhere);
    QFETCH(QString, change);
    QFETCH(std::vector<TAlarm>, expected);
    writeList({repeating("daily"), alarm(1)});
    TProgram here(m_path), there(m_path);
    QCOMPARE(here.Alarms.Read(), TOutcome::Done);
    QCOMPARE(there.Alarms.Read(), TOutcome::Done);
    const TAlarm given = here.Alarms.Alarms()[0];
    TAlarm edited = given;
    if (change == "message")
        edited.Text = "Edited";
    if (change == "time")
        edited.Schedule = {"08:00", "18.12.2026", "daily"};

    befall(elsewhere ? there.Alarms : here.Alarms, meanwhile);
    const Qfs_FileSystem::TFileStamp before = Qfs_FileSystem::FileStamp(m_path);
    QCOMPARE(here.Alarms.Edit(given, edited), TOutcome::Done);

    QCOMPARE(readList(), expected);
    if (change.isEmpty())
        QCOMPARE(Qfs_FileSystem::FileStamp(m_path), before);
    here.Alarms.ReadIfChanged();
    QCOMPARE(withoutIds(here.Alarms.Alarms()), expected);
}

// Of two programs whose checks find one alarm due, the first switches it off in the file and
// the other, finding it off there, does not fire it.
void tst_AlarmStore::switchOffFiresOnceInAll()
{
    writeList({alarm(1)});
    TProgram here(m_path), there(m_path);
    QCOMPARE(here.Alarms.Read(), TOutcome::Done);
    QCOMPARE(there.Alarms.Read(), TOutcome::Done);
    QCOMPARE(here.Alarms.Fire(here.Alarms.Alarms()[0].Id, kNow), TOutcome::Done);
    QCOMPARE(there.Alarms.Fire(there.Alarms.Alarms()[0].Id, kNow), TOutcome::NotFound);
    QVERIFY(!there.Alarms.Alarms()[0].InUse);
    QCOMPARE(readList(), std::vector<TAlarm>{alarm(1, false)});
}

// A repeating alarm fired by one program moves on in the file; the other program, finding it
// there on its next occurrence, not due, does not fire it again.
void tst_AlarmStore::repeatingAlarmFiresOnceAndMovesOn()
{
    writeList({repeating("weekdays", "15.12.2026"), alarm(1)});
    TProgram here(m_path), there(m_path);
    QCOMPARE(here.Alarms.Read(), TOutcome::Done);
    QCOMPARE(there.Alarms.Read(), TOutcome::Done);
    TAlarm rung;

    QCOMPARE(here.Alarms.Fire(here.Alarms.Alarms()[0].Id, kNow, &rung), TOutcome::Done);
    QCOMPARE(there.Alarms.Fire(there.Alarms.Alarms()[0].Id, kNow), TOutcome::NotFound);

    rung.Id = 0;
    QCOMPARE(rung, repeating("weekdays", "15.12.2026"));
    const std::vector<TAlarm> expected{repeating("weekdays", "21.12.2026"), alarm(1)};
    QCOMPARE(readList(), expected);
    QCOMPARE(withoutIds(there.Alarms.Alarms()), expected);
}

// Snooze on a repeating alarm leaves its row on the next occurrence and adds a one-shot copy
// five minutes on, when there is room.
void tst_AlarmStore::snoozeOfARepeatingAlarmAddsAOneShot_data()
{
    QTest::addColumn<int>("others");
    QTest::addColumn<int>("reserved");
    QTest::addColumn<bool>("added");

    QTest::newRow("room") << 1 << 0 << true;
    QTest::newRow("the last place") << 8 << 0 << true;
    QTest::newRow("full") << 9 << 0 << false;
    QTest::newRow("the last place promised to the editor") << 8 << 1 << false;
}

void tst_AlarmStore::snoozeOfARepeatingAlarmAddsAOneShot()
{
    QFETCH(int, others);
    QFETCH(int, reserved);
    QFETCH(bool, added);
    std::vector<TAlarm> list{repeating("daily")};
    for (const TAlarm &other : alarms(others))
        list.push_back(other);
    writeList(list);
    TProgram here(m_path);
    QCOMPARE(here.Alarms.Read(), TOutcome::Done);
    TAlarm rung;
    QCOMPARE(here.Alarms.Fire(here.Alarms.Alarms()[0].Id, kNow, &rung), TOutcome::Done);
    TAlarm snoozed = rung;
    snoozed.Schedule = {"07:35", snoozed.Schedule.Date(), "-"};

    QCOMPARE(here.Alarms.PutOff(rung, snoozed, std::size_t(reserved)),
             added ? TOutcome::Done : TOutcome::NoRoom);

    list[0] = repeating("daily", "19.12.2026");
    if (added)
        list.push_back({.Schedule = {"07:35", "18.12.2026", "-"}, .Text = "Wake up", .InUse = true});
    QCOMPARE(readList(), list);
}

// A list written before alarms repeated (every rule "-") is read and written back byte for byte.
void tst_AlarmStore::olderListIsWrittenBackAsItWas()
{
    const QString path = QFile::decodeName(m_path.c_str());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(encoded(alarms(4)));
    file.close();
    const QByteArray written = StorageFiles::readBack(path);
    TProgram here(m_path);
    QCOMPARE(here.Alarms.Read(), TOutcome::Done);

    QCOMPARE(here.Alarms.Save(), TOutcome::Done);
    QCOMPARE(here.Alarms.SetInUse(here.Alarms.Alarms()[1].Id, true), TOutcome::Done);
    QCOMPARE(here.Alarms.SetInUse(here.Alarms.Alarms()[1].Id, false), TOutcome::Done);

    QCOMPARE(StorageFiles::readBack(path), written);
}

// An older list may hold an alarm on a day the calendar lacks: it is read and written back byte
// for byte, and never due, neither at the next day's start nor a year on.
void tst_AlarmStore::dayTheCalendarLacksIsKeptAndNeverDue()
{
    const TAlarm leapless{.Schedule = {"07:00", "29.02.2027", "-"}, .Text = "Leap", .InUse = true};
    const TAlarm dayZero{.Schedule = {"07:00", "00.01.2027", "daily"}, .Text = "Zero", .InUse = true};
    writeList({alarm(1), leapless, dayZero});
    const QByteArray written = StorageFiles::readBack(QFile::decodeName(m_path.c_str()));
    TProgram here(m_path);
    QCOMPARE(here.Alarms.Read(), TOutcome::Done);

    QCOMPARE(here.Alarms.SetInUse(here.Alarms.Alarms()[0].Id, false), TOutcome::Done);
    QCOMPARE(here.Alarms.SetInUse(here.Alarms.Alarms()[0].Id, true), TOutcome::Done);

    QCOMPARE(StorageFiles::readBack(QFile::decodeName(m_path.c_str())), written);
    for (const TAlarmMoment &now : {TAlarmMoment{2027, 1, 1, 7, 0, 0}, TAlarmMoment{2027, 3, 1, 7, 0, 0},
                                    TAlarmMoment{2028, 3, 1, 0, 0, 0}})
        QCOMPARE(TDueRule::DueAlarms(here.Alarms.Alarms(), now).size(), std::size_t(1));
}

// Another process holds the list exclusively for a moment (a backup or sync tool): the list in
// memory stays, no change is written over a file that could not be read, and once it can be read
// the change made meanwhile is saved into what the file holds.
void tst_AlarmStore::readRefusedKeepsTheList()
{
    writeList(alarms(3));
    TProgram here(m_path), there(m_path);
    QCOMPARE(here.Alarms.Read(), TOutcome::Done);
    QCOMPARE(there.Alarms.Read(), TOutcome::Done);
    QCOMPARE(there.Alarms.Add(alarm(7)), TOutcome::Done);
    const QByteArray saved = StorageFiles::readBack(QFile::decodeName(m_path.c_str()));

    const int holder = ::open(m_path.c_str(), O_RDONLY | O_CLOEXEC);
    QVERIFY(holder >= 0);
    QCOMPARE(::flock(holder, LOCK_EX), 0);
    QVERIFY(!here.Alarms.ReadIfChanged());
    QCOMPARE(withoutIds(here.Alarms.Alarms()), alarms(3));
    QCOMPARE(here.Alarms.Add(alarm(8)), TOutcome::ReadFailed);
    QVERIFY(here.Alarms.Alarms().size() == 4);
    QVERIFY(!here.Alarms.Failure().empty());
    QCOMPARE(StorageFiles::readBack(QFile::decodeName(m_path.c_str())), saved);
    ::close(holder);

    QVERIFY(here.Alarms.Unsaved());

    QVERIFY(here.Alarms.Sync());
    std::vector<TAlarm> expected = alarms(3);
    expected.push_back(alarm(7));
    expected.push_back(alarm(8));
    QCOMPARE(withoutIds(here.Alarms.Alarms()), expected);
    QCOMPARE(readList(), expected);
    QVERIFY(!here.Alarms.Unsaved());
}

// A list removed between two checks is no empty list: its alarms stay, still fire, and the
// next check writes them back. A first start without a file is an empty list all the same.
void tst_AlarmStore::vanishedListIsKeptAndWrittenBack()
{
    TProgram first(m_path);
    QCOMPARE(first.Alarms.Read(), TOutcome::Done);
    QVERIFY(!first.Alarms.Sync());
    QVERIFY(first.Alarms.Alarms().empty() && !first.Alarms.Vanished());

    const std::vector<TAlarm> both{alarm(0, true), alarm(1, true)};
    writeList(both);
    TProgram here(m_path);
    QCOMPARE(here.Alarms.Read(), TOutcome::Done);
    QVERIFY(QFile::remove(QFile::decodeName(m_path.c_str())));
    QVERIFY(here.Alarms.Sync());
    QCOMPARE(withoutIds(here.Alarms.Alarms()), both);
    QVERIFY(here.Alarms.Vanished());
    QVERIFY(!here.Alarms.Unsaved());
    QCOMPARE(readList(), both);

    QVERIFY(QFile::remove(QFile::decodeName(m_path.c_str())));
    QCOMPARE(here.Alarms.Fire(here.Alarms.Alarms()[1].Id, kNow), TOutcome::Done);
    QCOMPARE(readList(), (std::vector<TAlarm>{alarm(0, true), alarm(1, false)}));
}

// Another program's list renamed over this one's is read as it is now.
void tst_AlarmStore::replacedListIsReadAsNow()
{
    writeList(alarms(3));
    TProgram here(m_path);
    QCOMPARE(here.Alarms.Read(), TOutcome::Done);
    const std::string other = m_path + ".other";
    TQfs_File file;
    QVERIFY(TAlarmListFile(file).Save(other, {alarm(7)}));
    QCOMPARE(std::rename(other.c_str(), m_path.c_str()), 0);
    QVERIFY(here.Alarms.Sync());
    QCOMPARE(withoutIds(here.Alarms.Alarms()), std::vector<TAlarm>{alarm(7)});
    QVERIFY(!here.Alarms.Vanished());
}

// A save that fails (a list made read-only) keeps the change in the list, and the next save
// that succeeds writes it, merged with what another program saved meanwhile.
void tst_AlarmStore::failedSaveKeepsTheChange()
{
    writeList(alarms(2));
    const QString path = QFile::decodeName(m_path.c_str());
    TProgram here(m_path), there(m_path);
    QCOMPARE(here.Alarms.Read(), TOutcome::Done);
    QCOMPARE(there.Alarms.Read(), TOutcome::Done);
    QFile::setPermissions(path, QFileDevice::ReadOwner);
    QCOMPARE(here.Alarms.SetInUse(here.Alarms.Alarms()[1].Id, true), TOutcome::SaveFailed);
    QVERIFY(here.Alarms.Alarms()[1].InUse);
    QCOMPARE(here.Alarms.Failure(), "cannot write " + m_path + ": " + std::strerror(EACCES));
    QCOMPARE(readList(), alarms(2));

    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    QCOMPARE(there.Alarms.Add(alarm(7)), TOutcome::Done);
    QCOMPARE(here.Alarms.Save(), TOutcome::Done);
    const std::vector<TAlarm> expected{alarm(0), alarm(1, true), alarm(7)};
    QCOMPARE(readList(), expected);
}

// Snooze on a list made read-only is a change like any other: made and kept unsaved, never Done,
// with the reason of the failed save.
void tst_AlarmStore::snoozeOnAReadOnlyListIsKeptUnsaved()
{
    writeList({alarm(1)});
    const QString path = QFile::decodeName(m_path.c_str());
    TProgram here(m_path);
    QCOMPARE(here.Alarms.Read(), TOutcome::Done);
    TAlarm rung;
    QCOMPARE(here.Alarms.Fire(here.Alarms.Alarms()[0].Id, kNow, &rung), TOutcome::Done);
    QFile::setPermissions(path, QFileDevice::ReadOwner);
    TAlarm snoozed = rung;
    snoozed.Schedule = {"07:35", rung.Schedule.Date(), rung.Schedule.Rule()};

    const TOutcome outcome = here.Alarms.PutOff(rung, snoozed);
    QCOMPARE(outcome, TOutcome::SaveFailed);
    QVERIFY(TAlarmStore::IsMade(outcome));
    QVERIFY(here.Alarms.Unsaved());
    QVERIFY(here.Alarms.Failure().ends_with(std::strerror(EACCES)));
    snoozed.Id = 0;
    QCOMPARE(withoutIds(here.Alarms.Alarms()), std::vector<TAlarm>{snoozed});
    QCOMPARE(readList(), std::vector<TAlarm>{alarm(1, false)});
}

// Another program holds the list's lock (stopped in a debugger): a change waits a moment only and
// is kept; a due alarm stays as it is unless it may ring unsaved; both go into the file once the
// lock is free.
void tst_AlarmStore::busyLockKeepsTheChange()
{
    writeList({alarm(1), alarm(2), alarm(3)});
    TProgram here(m_path);
    QCOMPARE(here.Alarms.Read(), TOutcome::Done);
    TQfs_LockFile other(m_path);
    other.lock();
    QCOMPARE(here.Alarms.Remove(here.Alarms.Alarms()[0].Id), TOutcome::LockBusy);
    QCOMPARE(here.Alarms.Fire(here.Alarms.Alarms()[0].Id, kNow), TOutcome::Blocked);
    QVERIFY(here.Alarms.Alarms()[0].InUse);
    QCOMPARE(here.Alarms.Fire(here.Alarms.Alarms()[1].Id, kNow, nullptr, true), TOutcome::LockBusy);
    QVERIFY(!here.Alarms.Alarms()[1].InUse);
    QVERIFY(here.Alarms.Unsaved());
    QCOMPARE(readList(), (std::vector<TAlarm>{alarm(1), alarm(2), alarm(3)}));

    other.unlock();
    here.Alarms.Sync();
    QVERIFY(!here.Alarms.Unsaved());
    QCOMPARE(readList(), (std::vector<TAlarm>{alarm(2), alarm(3, false)}));
}

// Quitting with a change the list cannot take: the alarms go beside it, in its format.
void tst_AlarmStore::unsavedAlarmsAreSetAsideAtTheEnd()
{
    writeList(alarms(2));
    const QString path = QFile::decodeName(m_path.c_str());
    TProgram here(m_path);
    QCOMPARE(here.Alarms.Read(), TOutcome::Done);
    QVERIFY(here.Alarms.SetAsideUnsaved().empty());
    QFile::setPermissions(path, QFileDevice::ReadOwner);
    QCOMPARE(here.Alarms.Add(alarm(7)), TOutcome::SaveFailed);
    QCOMPARE(here.Alarms.SetAsideUnsaved(), m_path + ".unsaved");
    QCOMPARE(setAsideChanges(m_path + ".unsaved"), (std::vector<TListChange>{added(alarm(7))}));
    QCOMPARE(readList(), alarms(2));
}

// A folder that takes no file: the list and its folder read-only, and, for a superuser, whom
// permissions do not stop, a folder standing in the place of alarm.lst.unsaved. The alarms go to
// the state folder, made private, beside an alarm an earlier end left there, and the next start's
// list finds them there.
void tst_AlarmStore::unsavedAlarmsGoToTheStateFolderWhenTheListsFolderTakesNone()
{
    writeList(alarms(2));
    QVERIFY(QDir(m_dir->path()).mkdir("alarm.lst.unsaved"));
    QFile::setPermissions(QFile::decodeName(m_path.c_str()), QFileDevice::ReadOwner);
    QFile::setPermissions(m_dir->path(), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    TProgram here(m_path);
    QCOMPARE(here.Alarms.Read(), TOutcome::Done);
    QVERIFY(here.Alarms.SetAside().empty());
    QCOMPARE(here.Alarms.Add(alarm(7)), TOutcome::SaveFailed);
    TQfs_File file;
    QVERIFY(TAlarmListFile(file).Save(m_stateAside, {alarm(9), alarm(1, false)}));

    QTest::ignoreMessage(QtWarningMsg,
                         QRegularExpression("cannot set the unsaved changes aside in .*alarm.lst.unsaved"));
    QCOMPARE(here.Alarms.SetAsideUnsaved(), m_stateAside);
    QCOMPARE(setAsideChanges(m_stateAside),
             (std::vector<TListChange>{added(alarm(9)), added(alarm(1, false)), added(alarm(7))}));
    struct stat folder = {};
    QCOMPARE(stat(QFile::encodeName(m_dir->filePath("state/VeskClock")).constData(), &folder), 0);
    QCOMPARE(folder.st_mode & 0777, 0700u);
    QCOMPARE(readList(), alarms(2));

    TProgram next(m_path);
    QCOMPARE(next.Alarms.Read(), TOutcome::Done);
    QCOMPARE(next.Alarms.SetAside(), m_stateAside);
}

void tst_AlarmStore::setAsideAlarmsAreTakenIn_data()
{
    QTest::addColumn<std::vector<TAlarm>>("listed");
    QTest::addColumn<std::vector<TAlarm>>("setAside");
    QTest::addColumn<bool>("inStateFolder");
    QTest::addColumn<bool>("readOnlyList");
    QTest::addColumn<TOutcome>("outcome");
    QTest::addColumn<std::vector<TAlarm>>("listAfter");
    // What the set-aside file holds afterwards; empty when it is gone.
    QTest::addColumn<std::vector<TAlarm>>("asideAfter");

    const std::vector<TAlarm> none;
    const std::vector<TAlarm> twoAndNew{alarm(0), alarm(1, false), alarm(7)};
    QTest::newRow("a new alarm, the others not doubled")
        << alarms(2) << twoAndNew << false << false << TOutcome::Done << twoAndNew << none;
    QTest::newRow("from the state folder")
        << alarms(2) << twoAndNew << true << false << TOutcome::Done << twoAndNew << none;
    QTest::newRow("switched otherwise, still the same alarm")
        << alarms(2) << std::vector<TAlarm>{alarm(0, false), alarm(1, true)} << false << false
        << TOutcome::Done << alarms(2) << none;
    QTest::newRow("twice in the file, once in the list")
        << alarms(2) << std::vector<TAlarm>{alarm(7), alarm(7)} << true << false << TOutcome::Done
        << twoAndNew << none;
    std::vector<TAlarm> full = alarms(8);
    full.push_back(alarm(8));
    full.push_back(alarm(9));
    QTest::newRow("no room for the rest, which stay")
        << alarms(8) << std::vector<TAlarm>{alarm(8), alarm(1, false), alarm(9), alarm(10), alarm(11)}
        << false << false << TOutcome::Done << full << std::vector<TAlarm>{alarm(10), alarm(11)};
    QTest::newRow("a list that cannot be saved keeps the file")
        << alarms(2) << twoAndNew << true << true << TOutcome::SaveFailed << alarms(2) << twoAndNew;
}

void tst_AlarmStore::setAsideAlarmsAreTakenIn()
{
    QFETCH(std::vector<TAlarm>, listed);
    QFETCH(std::vector<TAlarm>, setAside);
    QFETCH(bool, inStateFolder);
    QFETCH(bool, readOnlyList);
    QFETCH(TOutcome, outcome);
    QFETCH(std::vector<TAlarm>, listAfter);
    QFETCH(std::vector<TAlarm>, asideAfter);
    writeList(listed);
    const std::string aside = inStateFolder ? m_stateAside : m_path + ".unsaved";
    TQfs_File file;
    QVERIFY(TAlarmListFile(file).Save(aside, setAside));
    if (readOnlyList)
        QFile::setPermissions(QFile::decodeName(m_path.c_str()), QFileDevice::ReadOwner);
    TProgram here(m_path);
    QCOMPARE(here.Alarms.Read(), TOutcome::Done);
    QCOMPARE(here.Alarms.SetAside(), aside);

    const TAlarmStore::TTakenIn taken = here.Alarms.TakeInSetAside();
    QCOMPARE(taken.Outcome, outcome);
    QCOMPARE(taken.Left, asideAfter.size() < setAside.size() ? asideAfter.size() : 0);
    QCOMPARE(readList(), listAfter);
    if (asideAfter.empty()) {
        QVERIFY(!QFile::exists(QFile::decodeName(aside.c_str())));
        QVERIFY(here.Alarms.SetAside().empty());
    } else {
        std::vector<TListChange> left;
        for (const TAlarm &alarm : asideAfter)
            left.push_back(added(alarm));
        QCOMPARE(setAsideChanges(aside), left);
        QCOMPARE(here.Alarms.SetAside(), aside);
    }
}

// With the list read-only, one alarm switched off, one deleted, one edited and one added; then,
// before the changes set aside are taken back, another program changed the list: each change is
// made to the list as it is then, and the one that cannot be made is said.
void tst_AlarmStore::changesSetAsideAreMadeToTheListAsItIsNow()
{
    writeList(alarms(5));
    const QString list = QFile::decodeName(m_path.c_str());
    QFile::setPermissions(list, QFileDevice::ReadOwner);
    {
        TProgram ended(m_path);
        QCOMPARE(ended.Alarms.Read(), TOutcome::Done);
        const std::vector<TAlarm> shown = ended.Alarms.Alarms();
        QCOMPARE(ended.Alarms.SetInUse(shown[0].Id, false), TOutcome::SaveFailed);
        QCOMPARE(ended.Alarms.Remove(shown[1].Id), TOutcome::SaveFailed);
        TAlarm edited = shown[2];
        edited.Text = "Edited";
        QCOMPARE(ended.Alarms.Edit(shown[2], edited), TOutcome::SaveFailed);
        QCOMPARE(ended.Alarms.SetInUse(shown[3].Id, true), TOutcome::SaveFailed);
        QCOMPARE(ended.Alarms.Add(alarm(7)), TOutcome::SaveFailed);
        QCOMPARE(ended.Alarms.SetAsideUnsaved(), m_path + ".unsaved");
    }
    QFile::setPermissions(list, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    // Meanwhile the other program switched the third alarm off and deleted the fourth.
    writeList({alarm(0), alarm(1, false), alarm(2, false), alarm(4)});

    TProgram here(m_path);
    QCOMPARE(here.Alarms.Read(), TOutcome::Done);
    const TAlarmStore::TTakenIn taken = here.Alarms.TakeInSetAside();
    QCOMPARE(taken.Outcome, TOutcome::Done);
    QCOMPARE(taken.Made, 4u);
    QCOMPARE(taken.NotMade,
             std::vector<std::string>{"switched on \"Message 3\" (07:03 14.12.2008): not in the list now"});
    TAlarm third = alarm(2, false);
    third.Text = "Edited";
    QCOMPARE(readList(), (std::vector<TAlarm>{alarm(0, false), third, alarm(4), alarm(7)}));
    QVERIFY(!QFile::exists(QFile::decodeName((m_path + ".unsaved").c_str())));
}

// Ctrl+Z brings a deleted alarm back as it was deleted: another program had switched it off just
// before, and this program had not read the list since.
void tst_AlarmStore::removedAlarmIsTakenAsDeletedWithOthersChanges()
{
    writeList(alarms(2));
    TProgram here(m_path);
    TProgram other(m_path);
    QCOMPARE(here.Alarms.Read(), TOutcome::Done);
    QCOMPARE(other.Alarms.Read(), TOutcome::Done);
    QCOMPARE(other.Alarms.SetInUse(other.Alarms.Alarms()[0].Id, false), TOutcome::Done);

    TAlarm removed;
    QVERIFY(here.Alarms.Alarms()[0].InUse);
    QCOMPARE(here.Alarms.Remove(here.Alarms.Alarms()[0].Id, &removed), TOutcome::Done);
    QCOMPARE(withoutIds({removed}), (std::vector<TAlarm>{alarm(0, false)}));
    QCOMPARE(here.Alarms.Add(removed), TOutcome::Done);
    QCOMPARE(readList(), (std::vector<TAlarm>{alarm(1, false), alarm(0, false)}));
}

QTEST_GUILESS_MAIN(tst_AlarmStore)
#include "tst_alarmstore.moc"
