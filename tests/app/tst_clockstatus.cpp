/*
 * Checks the status report of VeskClock at two levels. The data rows hand ready-made facts to
 * TClockStatus::Print and TClockStatus::WillRing and compare the whole text; the later tests send
 * command-line words through TCommandLine against a list file in a temporary folder. Those later
 * tests depend on the environment that init() sets up before each of them, and on startClock(),
 * which stands in for a running clock by holding its lock. Nothing but the list file carries
 * alarms from one run() to the next, while m_out and m_err keep just the output of the latest run.
 */
#include "ClockStatus.h"

#include "AlarmStore.h"
#include "Clock.h"
#include "CommandLine.h"
#include "InstanceChannel.h"
#include "Qfs_File.h"
#include "Qor_OneInstance.h"
#include "RunningClock.h"
#include "SnoozeRule.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <algorithm>
#include <memory>
#include <sstream>
#include <sys/stat.h>

// QTest::addColumn and QFETCH keep values in a QVariant, which needs these declarations. They
// stand at global scope, outside the unnamed namespace, because the macro specializes a template
// of Qt.
Q_DECLARE_METATYPE(TClockStatus::TFacts)
Q_DECLARE_METATYPE(TAlarmMoment)

namespace {

// Tuesday, 15 December 2026, 09:05:30.
const TAlarmMoment Now{2026, 12, 15, 9, 5, 30};

// With the default rule "-" the alarm rings once, which the report prints as "(once)".
TAlarm alarm(const char *time, const char *date, const char *text, bool inUse = true, const char *rule = "-")
{
    return {.Schedule = {time, date, rule}, .Text = text, .InUse = inUse};
}

// Print puts the sentence as it stands after "Wake from sleep: ", so the same words appear again
// in the expected texts below.
const TWakeOutlook wakes{TWakeOutlook::TWaker::Clock, "The computer wakes from sleep for it."};
const TWakeOutlook sleeps{TWakeOutlook::TWaker::None, "The computer will not wake from sleep for it."};

// Parse asks this whether the program given with --path exists. No command in these tests has a
// --path, so the answer never decides a result.
bool probe(const std::string &)
{
    return false;
}

} // namespace

// What VeskClock --status says, and whether a clock runs to ring what the command line adds.
class tst_ClockStatus : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void print_data();
    void print();
    void nextAlarmIsTheEarliestSwitchedOn();
    void runningClockIsFoundByItsLock();
    void addWarnsWhileNoClockRuns();
    void statusExitsByWhetherTheAlarmRings();

private:
    // A clock of this user on the display, faked by holding the lock a running clock holds.
    void startClock(const char *display);
    int run(const QStringList &arguments);

    std::unique_ptr<QTemporaryDir> m_dir;
    // The lock lasts as long as this object: resetting the pointer ends the faked clock.
    std::unique_ptr<TInstanceChannel> m_clock;
    std::string m_out;
    std::string m_err;
};

void tst_ClockStatus::init()
{
    // A new folder for each test means no list, lock or settings file is carried over. Assigning
    // it also deletes the folder of the test before.
    m_dir = std::make_unique<QTemporaryDir>();
    // The XDG rules ask for a runtime folder that its owner alone can enter, hence mode 0700.
    QVERIFY(::mkdir(QFile::encodeName(m_dir->filePath("runtime")).constData(), 0700) == 0);
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(m_dir->filePath("runtime")));
    // This folder is not created here, so there is no settings file in it and the tests do not
    // depend on the settings of the user who runs them.
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_dir->filePath("config")));
    // The same moment as Now. Parse is handed Now, but Run gets no time, so "in 21 min" in the
    // output of --status holds only while the program's own clock stands here too.
    TClock::SetNow(QDateTime(QDate(2026, 12, 15), QTime(9, 5, 30)));
}

void tst_ClockStatus::cleanup()
{
    // Qt Test calls this after a failed test as well, so a faked clock does not stay on into the
    // next one.
    m_clock.reset();
}

void tst_ClockStatus::startClock(const char *display)
{
    // DISPLAY has to be set before the channel is made, because the lock belongs to one display: a
    // clock started with ":7.0" is later reported as running on ":7".
    qputenv("DISPLAY", display);
    m_clock = std::make_unique<TInstanceChannel>(TQor_OneInstance::Name);
    QVERIFY(m_clock->IsUsable());
    // A failed check in this helper returns from the helper alone. The calling test is marked as
    // failed but runs on.
    QVERIFY(!m_clock->OtherInstanceRuns());
}

// Takes the path of the real program, Parse and then Run, with string streams for standard output
// and standard error. The store is built anew in each call, so a second command sees what the
// first one did only if it reached the file.
int tst_ClockStatus::run(const QStringList &arguments)
{
    std::vector<std::string> words;
    for (const QString &argument : arguments)
        words.push_back(argument.toStdString());
    TQfs_File file;
    file.SetOverwrite(true);
    TAlarmStore alarms(file, QFile::encodeName(m_dir->filePath("alarm.lst")).toStdString(),
                       std::chrono::milliseconds(100));
    std::ostringstream out, err;
    const int status = TCommandLine::Run(TCommandLine::Parse(words, Now, probe), alarms, out, err);
    m_out = out.str();
    m_err = err.str();
    return status;
}

// A row holds the facts, the answer expected of WillRing and the complete report. Facts a row
// leaves out keep their defaults, for example no display, and a login start reported as "no".
void tst_ClockStatus::print_data()
{
    QTest::addColumn<TClockStatus::TFacts>("facts");
    QTest::addColumn<bool>("willRing");
    QTest::addColumn<QString>("lines");

    const TAlarm tea = alarm("09:26", "15.12.2026", "Tea");
    const TAlarmMoment teaMoment{2026, 12, 15, 9, 26, 0};
    // From 09:05:30 to 09:26:00 is 20 min 30 s, and the report counts the begun minute: 21 min.
    QTest::newRow("running") << TClockStatus::TFacts{.Next = tea,
                                                     .NextMoment = teaMoment,
                                                     .Displays = {":0"},
                                                     .LoginStart = TLoginStart::TState::Own,
                                                     .Wake = wakes}
                             << true
                             << "Next alarm: 09:26 15.12.2026 \"Tea\" (once), in 21 min\n"
                                "Clock: runs on display :0\n"
                                "Start at login: yes, while an alarm is on (StartAtLogin=false in the "
                                "settings stops it)\n"
                                "Wake from sleep: The computer wakes from sleep for it.\n"
                                "Sound: on\n";
    // An alarm is due, yet without a display there is no clock to ring it, so WillRing is false.
    // Sound switched off is reason enough for the "Alarm heard" line, even with no facts about the
    // sound server.
    QTest::newRow("not running")
        << TClockStatus::TFacts{.Next = tea, .NextMoment = teaMoment, .Wake = wakes, .Sound = false} << false
        << "Next alarm: 09:26 15.12.2026 \"Tea\" (once), in 21 min\n"
           "Clock: not running; no alarm rings until it is started on the desktop ('VeskClock &')\n"
           "Start at login: no\n"
           "Wake from sleep: The computer wakes from sleep for it.\n"
           "Sound: off\n"
           "Alarm heard: no, Sound=false in the settings; set Sound=true or choose a sound in the settings "
           "window\n";
    // The opposite case: clocks run, but there is no next alarm, so WillRing is false again. It
    // takes both an alarm and a clock.
    QTest::newRow("no alarm") << TClockStatus::TFacts{.Displays = {":0", "host:1"},
                                                      .LoginStart = TLoginStart::TState::Disabled,
                                                      .Wake = wakes}
                              << false
                              << "Next alarm: none; no alarm is switched on that rings again\n"
                                 "Clock: runs on displays :0, host:1\n"
                                 "Start at login: no, the autostart entry is disabled\n"
                                 "Wake from sleep: The computer wakes from sleep for it.\n"
                                 "Sound: on\n";
    // The lines before those of the sound server, for the tea alarm rung by a clock on :0.
    const QString teaOnZero = "Next alarm: 09:26 15.12.2026 \"Tea\" (once), in 21 min\n"
                              "Clock: runs on display :0\n"
                              "Start at login: no\n"
                              "Wake from sleep: The computer wakes from sleep for it.\n"
                              "Sound: on\n";
    // The report rounds the percentage to a whole number: 64.6 becomes 65 %.
    const TSoundServerState speakers{.Output = "Speakers", .OutputPercent = 64.6};
    // Facts about the sound server add four lines to the report. "rising over" appears here
    // because RiseSeconds is set; the rows with default settings go without it.
    QTest::newRow("heard, as the sound server says")
        << TClockStatus::TFacts{.Next = tea,
                                .NextMoment = teaMoment,
                                .Displays = {":0"},
                                .Wake = wakes,
                                .Settings = {.SoundName = "bell", .Volume = 80, .RiseSeconds = 30},
                                .Server = speakers}
        << true
        << teaOnZero + "Sound chosen: bell, volume 80 %, rising over 30 s\n"
                       "Sound output: Speakers, volume 65 %, not muted\n"
                       "Alarm stream: no volume of its own kept by the sound server\n"
                       "Alarm heard: yes\n";
    TSoundServerState mutedStream = speakers;
    mutedStream.AlarmStream = TSoundServerState::TStream{.Percent = 40, .Muted = true};
    // Ringing and being heard are separate answers: WillRing stays true while the report says that
    // the alarm is not heard, and why.
    QTest::newRow("the alarm stream muted")
        << TClockStatus::TFacts{.Next = tea,
                                .NextMoment = teaMoment,
                                .Displays = {":0"},
                                .Wake = wakes,
                                .Server = mutedStream}
        << true
        << teaOnZero +
               "Sound chosen: the alarm sound, volume 100 %\n"
               "Sound output: Speakers, volume 65 %, not muted\n"
               "Alarm stream: volume 40 %, muted\n"
               "Alarm heard: no, the alarm stream is muted; unmute VeskClock's alarm in the sound settings\n";
    // A problem takes the place of the output's name and volume, and the "Alarm stream" line is
    // dropped, since nothing is known about the stream.
    QTest::newRow("no sound server")
        << TClockStatus::TFacts{.Next = tea,
                                .NextMoment = teaMoment,
                                .Displays = {":0"},
                                .Wake = wakes,
                                .Server =
                                    TSoundServerState{.Problem = "no sound server (Connection refused)"}}
        << true
        << teaOnZero + "Sound chosen: the alarm sound, volume 100 %\n"
                       "Sound output: unknown, no sound server (Connection refused)\n"
                       "Alarm heard: no, no sound server (Connection refused); start the sound server "
                       "(PulseAudio, or "
                       "PipeWire's PulseAudio service)\n";
    // The CR LF inside the text must come out as one space, or the message would break the
    // report's scheme of one fact a line.
    const TAlarm daily = alarm("07:00", "16.12.2026", "Wake\r\nup", true, "daily");
    QTest::newRow("no wake: it still rings if the machine is awake")
        << TClockStatus::TFacts{.Next = daily,
                                .NextMoment = {2026, 12, 16, 7, 0, 0},
                                .Displays = {":1"},
                                .LoginStart = TLoginStart::TState::Users,
                                .Wake = sleeps}
        << true
        << "Next alarm: 07:00 16.12.2026 \"Wake up\" (daily), in 21 h 55 min\n"
           "Clock: runs on display :1\n"
           "Start at login: yes, by the user's own autostart entry\n"
           "Wake from sleep: The computer will not wake from sleep for it.\n"
           "Sound: on\n";
}

void tst_ClockStatus::print()
{
    QFETCH(TClockStatus::TFacts, facts);
    QFETCH(bool, willRing);
    QFETCH(QString, lines);
    std::ostringstream out;
    TClockStatus::Print(facts, Now, out);
    QCOMPARE(QString::fromStdString(out.str()), lines);
    QCOMPARE(TClockStatus::WillRing(facts), willRing);
}

// Switched-off alarms and one-shot alarms whose moment has passed ring no more; a repeating one
// rings at its next occurrence.
void tst_ClockStatus::nextAlarmIsTheEarliestSwitchedOn()
{
    // The two alarms that must not win come earlier than noon: 09:10 is switched off and 08:00 has
    // passed. The daily one rang at 09:00 today, so its next ring is 09:00 on the 16th, after noon
    // today.
    const std::vector<TAlarm> alarms{
        alarm("09:10", "15.12.2026", "off", false), alarm("08:00", "15.12.2026", "passed"),
        alarm("12:00", "15.12.2026", "noon"), alarm("09:00", "14.12.2026", "daily", true, "daily")};
    const auto next = TClockStatus::NextAlarm(alarms, Now);
    QVERIFY(next);
    QCOMPARE(next->first.Text, "noon");
    QCOMPARE(next->second.TimePoint(), (TAlarmMoment{2026, 12, 15, 12, 0, 0}.TimePoint()));
    QVERIFY(!TClockStatus::NextAlarm({alarms[0], alarms[1]}, Now));

    // A snooze is in the list, as the copy that rings again, so the status names it too.
    const TAlarm snoozed = TSnoozeRule::Snoozed(alarms[3], Now, 10);
    // Ten minutes after 09:05:30 is 09:15:30, and the snoozed copy rings on the whole minute,
    // 09:15:00. That is before noon and before the next ring of the daily alarm it was copied
    // from.
    const auto afterSnooze = TClockStatus::NextAlarm({alarms[2], alarms[3], snoozed}, Now);
    QVERIFY(afterSnooze);
    QCOMPARE(afterSnooze->second.TimePoint(), (TAlarmMoment{2026, 12, 15, 9, 15, 0}.TimePoint()));
}

// A clock's lock is seen without being taken: a lock left by a clock that ended counts for
// nothing, and the clock that holds it meanwhile keeps it.
void tst_ClockStatus::runningClockIsFoundByItsLock()
{
    QVERIFY(TRunningClock::Displays().empty());
    startClock(":7.0");
    // The screen number is dropped: ":7.0" and ":7" are the same display.
    QCOMPARE(TRunningClock::Displays(), std::vector<std::string>{":7"});
    // Comes after the call of Displays on purpose: a second channel still finds the lock held, so
    // looking for clocks did not disturb it.
    TInstanceChannel later(TQor_OneInstance::Name);
    QVERIFY(later.OtherInstanceRuns());
    // The second channel is still alive here. The empty answer therefore also shows that it did
    // not take the lock over.
    m_clock.reset();
    QVERIFY(TRunningClock::Displays().empty());
}

void tst_ClockStatus::addWarnsWhileNoClockRuns()
{
    // A missing clock is no error for adding: the alarm is stored, the exit status is success, and
    // the warning goes to standard error alone.
    QCOMPARE(run({"--in", "20m", "Tea"}), TCommandLine::Success);
    QCOMPARE(m_err, TRunningClock::NotRunningWarning());
    QVERIFY(m_out.empty());
    startClock(":0");
    QCOMPARE(run({"--add", "07:30", "Wake up"}), TCommandLine::Success);
    QVERIFY2(m_err.empty(), m_err.c_str());
    QCOMPARE(run({"--list"}), TCommandLine::Success);
    // Two lines, one for each alarm, prove that the one added with the warning was stored too.
    QCOMPARE(std::count(m_out.begin(), m_out.end(), '\n'), 2);
}

void tst_ClockStatus::statusExitsByWhetherTheAlarmRings()
{
    QCOMPARE(run({"--status"}), TCommandLine::Failure);
    QVERIFY(m_out.starts_with("Next alarm: none"));
    // Twenty minutes from 09:05:30 is 09:25:30, rounded up to 09:26, the time the report names
    // below.
    QCOMPARE(run({"--in", "20m", "Tea"}), TCommandLine::Success);
    QCOMPARE(run({"--status"}), TCommandLine::Failure);
    QVERIFY2(m_out.starts_with("Next alarm: 09:26 15.12.2026 \"Tea\" (once), in 21 min\nClock: not running"),
             m_out.c_str());
    startClock(":0");
    // No sound server runs for the unit tests: the alarm rings, unheard.
    QCOMPARE(run({"--status"}), TCommandLine::Failure);
    // The search stops after "Wake from sleep: " and leaves the sentence that follows open, as it
    // is not fixed by this test's setup.
    QVERIFY2(m_out.find("\nClock: runs on display :0\nStart at login: no\nWake from sleep: ") !=
                 std::string::npos,
             m_out.c_str());
    QVERIFY2(m_out.find("\nAlarm heard: no, ") != std::string::npos, m_out.c_str());
    // A status that ends in failure is still a full report on standard output, not an error
    // message.
    QVERIFY(m_err.empty());
}

// Runs with a QCoreApplication and connects to no display, so DISPLAY may name one that does not
// exist. The moc file is included below because the class with Q_OBJECT is defined in this source
// file.
QTEST_GUILESS_MAIN(tst_ClockStatus)
#include "tst_clockstatus.moc"
