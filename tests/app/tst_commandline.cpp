/*
 * Checks the command line of VeskClock in two steps, as the program takes them:
 * TCommandLine::Parse turns words and a given moment into a command, and TCommandLine::Run carries
 * it out on an alarm store. The data rows mostly stop after Parse, while the other tests call
 * run(), which does both on a list file in a temporary folder, and then look at the exit status,
 * both outputs and the file itself. init() must have set the folders and taken the clock's lock
 * first, or adding an alarm would print a warning. Tests of commands that read the current time
 * themselves also fix TClock.
 */
#include "CommandLine.h"

#include "AlarmClock.h"
#include "AlarmListFile.h"
#include "AlarmSamples.h"
#include "AlarmStore.h"
#include "Clock.h"
#include "Cp1251.h"
#include "DueRule.h"
#include "InstanceChannel.h"
#include "LocalZone.h"
#include "Qfs_File.h"
#include "Qor_OneInstance.h"
#include "StorageFiles.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sstream>
#include <sys/file.h>
#include <unistd.h>

using TAction = TCommandLine::TAction;

namespace {

// Tuesday, 15 December 2026, 09:05:30.
const TAlarmMoment Now{2026, 12, 15, 9, 5, 30};

// Stands in for the check of a program's path, with a single path that exists, so the rows do not
// depend on the disk of the machine.
bool probe(const std::string &path)
{
    return path == "/opt/exists";
}

// Builds the alarm a command should produce. Its arguments must already be in the stored form,
// with two-digit fields and the rule in its own spelling, because alarms are compared field by
// field with what Parse made of the words.
TAlarm added(const char *time, const char *date, const QString &text, const char *execute = "",
             const char *rule = "-")
{
    // Texts are stored in Windows-1251, so the expected one is converted as well. The result is
    // dereferenced unchecked: pass only text that the code page can hold.
    return {.Schedule = {time, date, rule},
            .Text = *TCp1251::FromUnicode(text),
            .Execute = execute,
            .InUse = true};
}

// Parse takes the words as UTF-8 bytes. This way in can only produce valid UTF-8; the test of
// broken bytes builds its strings directly.
std::vector<std::string> words(const QStringList &arguments)
{
    std::vector<std::string> utf8;
    for (const QString &argument : arguments)
        utf8.push_back(argument.toStdString());
    return utf8;
}

} // namespace

// Needed for the columns of these types in the data tables, which travel in a QVariant.
Q_DECLARE_METATYPE(TAlarm)
Q_DECLARE_METATYPE(TAction)

// The options of VeskClock read from a terminal or a script, and carried out on a list file of
// the test's own.
class tst_CommandLine : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void parse_data();
    void parse();
    void inCountsRealTime_data();
    void inCountsRealTime();
    void listPrintsOneLineAnAlarm();
    void addAndRemove();
    void skipTheNextRing();
    void fullListTakesNoAlarm();
    void unreadableListIsLeftAsItWas();
    void invalidUtf8IsNamed();
    void removeSaysWhatItRemoved();
    void lostOutputFails();
    void partialRecordIsKeptAside();
    void listNamesTheAlarmsSetAside();
    void usageNamesEveryOption();

private:
    int run(const QStringList &arguments);
    void writeList(const std::vector<TAlarm> &alarms);
    QByteArray fileBytes() const;

    std::unique_ptr<QTemporaryDir> m_dir;
    // A running clock, so that adding says nothing more.
    std::unique_ptr<TInstanceChannel> m_clock;
    // The path as encoded bytes, the form that the store, the system calls and the error messages
    // use; it is decoded again where a QFile needs it.
    std::string m_path;
    std::string m_out;
    std::string m_err;
};

void tst_CommandLine::init()
{
    // Qt Test calls init() before each test and before each row of a data table, so each of them
    // starts without a list file.
    m_dir = std::make_unique<QTemporaryDir>();
    m_path = QFile::encodeName(m_dir->filePath("alarm.lst")).toStdString();
    // A QTemporaryDir can be entered by its owner alone, as a runtime folder must be, so it can
    // serve as one itself. It has to be set before the channel below is made: the channel of the
    // test before is held until that assignment, and the new folder is what keeps the two apart.
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(m_dir->path()));
    // Keeps the state folder inside the test's own folder, where one test places a file of alarms
    // set aside.
    qputenv("XDG_STATE_HOME", QFile::encodeName(m_dir->filePath("state")));
    m_clock = std::make_unique<TInstanceChannel>(TQor_OneInstance::Name);
    QVERIFY(!m_clock->OtherInstanceRuns());
}

// Each call builds a new store, as a new process would, so commands share nothing but the files.
// m_out and m_err are overwritten, so they have to be checked before the next call.
int tst_CommandLine::run(const QStringList &arguments)
{
    TQfs_File file;
    file.SetOverwrite(true);
    TAlarmStore alarms(file, m_path, std::chrono::milliseconds(100));
    std::ostringstream out, err;
    // Parse is handed the fixed moment, whereas Run gets none: a command that needs the time while
    // it is carried out, such as --skip, asks TClock.
    const int status = TCommandLine::Run(TCommandLine::Parse(words(arguments), Now, probe), alarms, out, err);
    m_out = out.str();
    m_err = err.str();
    return status;
}

// Writes the list directly, past the command line, so a test can start with alarms that --add
// would not store as given, such as one with the rule "weird".
void tst_CommandLine::writeList(const std::vector<TAlarm> &alarms)
{
    TQfs_File file;
    QVERIFY(TAlarmListFile(file).Save(m_path, alarms));
}

// The raw bytes, not the loaded alarms: comparing them shows that a failed command did not change
// the file in any way.
QByteArray tst_CommandLine::fileBytes() const
{
    return StorageFiles::readBack(QFile::decodeName(m_path.c_str()));
}

// The error text is empty in rows for accepted commands, and the alarm counts only in rows whose
// action is Add.
void tst_CommandLine::parse_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("second");
    QTest::addColumn<TAction>("action");
    QTest::addColumn<TAlarm>("alarm");
    QTest::addColumn<QString>("error");

    // The default of 30 seconds matches Now. Just one row passes another value, to stand on a
    // whole minute.
    const auto row = [](const char *name, const QStringList &arguments, TAction action, TAlarm alarm = {},
                        int second = 30) {
        QTest::newRow(name) << arguments << second << action << alarm << QString();
    };
    // The blank alarm merely fills the column; parse() does not compare it for a refused command.
    const auto refused = [](const char *name, const QStringList &arguments, const QString &error) {
        QTest::newRow(name) << arguments << 30 << TAction::Refused << TAlarm{} << error;
    };

    row("nothing: the clock", {}, TAction::RunClock);
    row("show", {"--show"}, TAction::ShowOptions);
    row("settings", {"--settings"}, TAction::ShowSettings);
    refused("settings with a word", {"--settings", "now"}, "--settings takes no argument");
    row("help", {"--help"}, TAction::Help);
    row("-h", {"-h"}, TAction::Help);
    // --add lacks its message here, but --help wins over the complaint.
    row("help among other words", {"--add", "07:30", "--help"}, TAction::Help);
    row("version", {"--version"}, TAction::Version);
    row("list", {"--list"}, TAction::List);
    row("status", {"--status"}, TAction::Status);
    refused("status with a word", {"--status", "now"}, "--status takes no argument");
    refused("list with a word", {"--list", "all"}, "--list takes no argument");
    refused("unknown option", {"--frobnicate"}, "unrecognized option '--frobnicate'");
    refused("a bare word", {"hello"}, "unexpected argument 'hello'");

    // At 09:05:30 today's 07:30 is over, so an alarm without a date moves to the 16th. The 9:30 of
    // the next row is still ahead and stays on the 15th.
    row("add: a time already past is tomorrow", {"--add", "07:30", "Wake up"}, TAction::Add,
        added("07:30", "16.12.2026", "Wake up"));
    row("add: a time still to come is today", {"--add", "9:30", "Later"}, TAction::Add,
        added("09:30", "15.12.2026", "Later"));
    // The minute 09:05 began 30 seconds ago, so it counts as past.
    row("add: this very minute is tomorrow", {"--add", "09:05", "Now"}, TAction::Add,
        added("09:05", "16.12.2026", "Now"));
    row("add with a date", {"--add", "23:59", "31.12.2026", "New year"}, TAction::Add,
        added("23:59", "31.12.2026", "New year"));
    // Parse fills up the digits: 7:30 becomes 07:30 and 1.2.2027 becomes 01.02.2027.
    row("add: short date pieces", {"--add", "7:30", "1.2.2027", "x"}, TAction::Add,
        added("07:30", "01.02.2027", "x"));
    // The value may be joined with an equals sign, as here, or follow as its own word, as in the
    // next row. That row also gives "-" as a rule, which is the same as giving none.
    row("add a path", {"--add", "07:30", "x", "--path=/opt/exists"}, TAction::Add,
        added("07:30", "16.12.2026", "x", "/opt/exists"));
    row("add: options before the words", {"--add", "--path", "/opt/exists", "--rule", "-", "07:30", "x"},
        TAction::Add, added("07:30", "16.12.2026", "x", "/opt/exists"));
    row("add Cyrillic", {"--add", "07:30", "Подъём"}, TAction::Add, added("07:30", "16.12.2026", "Подъём"));
    // One character typed becomes two stored, which matters for the length limit tested further
    // down.
    row("add: a line break is stored as CR LF", {"--add", "07:30", "one\ntwo"}, TAction::Add,
        added("07:30", "16.12.2026", "one\r\ntwo"));
    // Without the "--" a word that starts with a dash would be read as an option.
    row("add: a message with a dash after --", {"--add", "07:30", "--", "-5 degrees"}, TAction::Add,
        added("07:30", "16.12.2026", "-5 degrees"));
    // The longest message accepted. The rows with 256 characters and with a line break test the
    // other side of this limit.
    row("add 255 characters", {"--add", "07:30", QString(255, 'm')}, TAction::Add,
        added("07:30", "16.12.2026", QString(255, 'm')));
    refused("add: a day April lacks", {"--add", "07:30", "31.04.2027", "x"}, "Only 30 days in April");
    refused("add: 29 February of a common year", {"--add", "07:00", "29.02.2027", "x"},
            "Only 28 days in February 2027");
    refused("add: day 0", {"--add", "07:00", "00.01.2027", "x"}, "Day is incorrect");
    row("add: 29 February of a leap year", {"--add", "07:00", "29.02.2028", "x"}, TAction::Add,
        added("07:00", "29.02.2028", "x"));
    // The end date is compared with the date worked out, not with today: 07:30 is over on the
    // 15th, so the alarm falls on the 16th, one day after the rule ends.
    refused("add: until before the alarm's date", {"--add", "07:30", "x", "--rule", "daily until 15.12.2026"},
            "Until is before the date");
    refused("add: hour 25", {"--add", "25:00", "x"}, "Entered time is incorrect");
    refused("add: no time", {"--add", "7.30", "x"}, "Entered time is incorrect");
    refused("add: month 13", {"--add", "07:30", "01.13.2027", "x"}, "Month is incorrect");
    refused("add: year 2200", {"--add", "07:30", "01.01.2200", "x"}, "Entered year is incorrect");
    refused("add: another date form", {"--add", "07:30", "2027-01-01", "x"}, "Date is not DD.MM.YYYY");
    refused("add: a missing program", {"--add", "07:30", "x", "--path", "/opt/missing"},
            "Selected program not found");
    // 16.12.2026 is a Wednesday, so the first 07:30 still to come already suits the rule.
    row("add weekdays", {"--add", "07:30", "Wake up", "--rule", "weekdays"}, TAction::Add,
        added("07:30", "16.12.2026", "Wake up", "", "weekdays"));
    // A repeating alarm is stored on its first ring from now, never late for a time already past.
    row("add weekdays dated today, its time past",
        {"--add", "07:30", "15.12.2026", "Wake up", "--rule", "weekdays"}, TAction::Add,
        added("07:30", "16.12.2026", "Wake up", "", "weekdays"));
    // From Tuesday the 15th the first Saturday is the 19th, which comes before Sunday the 20th.
    row("add: named days go to the first of them", {"--add", "07:30", "x", "--rule", "Sa,Su"}, TAction::Add,
        added("07:30", "19.12.2026", "x", "", "Sa,Su"));
    // Steps of 8 hours from 07:00 give 15:00 as the first time after 09:05:30, still on the same
    // day.
    row("add: a step of hours from a time past", {"--add", "07:00", "15.12.2026", "x", "--rule", "every 8 h"},
        TAction::Add, added("15:00", "15.12.2026", "x", "", "every 8 h"));
    // The Fridays of December 2026 are the 4th, 11th, 18th and 25th. The rule typed as "fr" is
    // stored as "Fr".
    row("add: the last Friday of the month", {"--add", "07:30", "x", "--rule", "monthly last fr"},
        TAction::Add, added("07:30", "25.12.2026", "x", "", "monthly last Fr"));
    // Blanks go, capitals are set right and the days are put in the order of the week. The first
    // of them after Tuesday morning is Wednesday the 16th.
    row("add: a rule stored in its own spelling", {"--add", "07:30", "x", "--rule", " FR,mo, We "},
        TAction::Add, added("07:30", "16.12.2026", "x", "", "Mo,We,Fr"));
    // A plain "monthly" is stored with the day of the alarm's date, here 31, so the rule no longer
    // depends on that date. The end date is filled up to 01.01.2028.
    row("add: monthly takes the alarm's day",
        {"--add", "07:30", "31.01.2027", "x", "--rule=monthly until 1.1.2028"}, TAction::Add,
        added("07:30", "31.01.2027", "x", "", "monthly 31 until 01.01.2028"));
    refused("add: a rule not known", {"--add", "07:30", "x", "--rule", "sometimes"},
            "Rule not understood, e.g. daily, Mo,Fr");
    // The encoding is named as the cause, rather than a rule not understood as in the row before.
    refused("add: a rule with letters Windows-1251 lacks", {"--add", "07:30", "x", "--rule", "日"},
            "The rule has characters that Windows-1251 cannot hold");
    refused("add: no message", {"--add", "07:30"}, "--add needs a time and a message");
    refused("add: words to spare", {"--add", "07:30", "a", "b", "c"},
            "--add takes a time, a date and a message; put the message in quotes");
    refused("add: --path without its path", {"--add", "07:30", "x", "--path"},
            "option '--path' requires an argument");
    refused("add: unknown option among the words", {"--add", "07:30", "x", "--at", "y"},
            "unrecognized option '--at'");
    // The two ways of writing a value count as the same option, so mixing them does not hide the
    // repetition.
    refused("add: --rule twice", {"--add", "07:30", "x", "--rule", "daily", "--rule=weekly"},
            "option '--rule' given twice");
    refused("add: --path twice", {"--add", "07:30", "x", "--path", "/opt/exists", "--path", "/opt/exists"},
            "option '--path' given twice");
    refused("add: a letter Windows-1251 lacks", {"--add", "07:30", "Café"},
            "The message has characters that Windows-1251 cannot hold");
    refused("add: 256 characters", {"--add", "07:30", QString(256, 'm')},
            "The message is longer than 255 characters (a line break counts as two)");
    // 254 characters and a line break of two make 256, one more than fits, although only 255 were
    // typed.
    refused("add: a line break counts twice", {"--add", "07:30", QString(254, 'm') + "\n"},
            "The message is longer than 255 characters (a line break counts as two)");

    // 09:05:30 and 20 minutes make 09:25:30. The list holds whole minutes, and 09:25 would ring
    // too early, so it becomes 09:26.
    row("in: rounded up to the next minute", {"--in", "20m", "Tea"}, TAction::Add,
        added("09:26", "15.12.2026", "Tea"));
    // With the seconds at 0 the sum is exactly 09:25:00, and no minute is added.
    row("in: on a whole minute stays", {"--in", "20m", "Tea"}, TAction::Add,
        added("09:25", "15.12.2026", "Tea"), 0);
    // 10:35:30 rounded up; the 90 minutes of the next row reach the same minute.
    row("in hours and minutes", {"--in", "1h30m", "x"}, TAction::Add, added("10:36", "15.12.2026", "x"));
    row("in minutes over an hour", {"--in", "90m", "x"}, TAction::Add, added("10:36", "15.12.2026", "x"));
    // 00:05:30 of the next day, rounded up, so the date has to move on along with the time.
    row("in: past midnight", {"--in", "15h", "x"}, TAction::Add, added("00:06", "16.12.2026", "x"));
    row("in with a path", {"--in", "1h", "x", "--path", "/opt/exists"}, TAction::Add,
        added("10:06", "15.12.2026", "x", "/opt/exists"));
    refused("in: no time at all", {"--in", "0m", "x"},
            "Invalid duration '0m': use minutes and hours such as 20m, 1h, 1h30m");
    refused("in: no unit", {"--in", "20", "x"},
            "Invalid duration '20': use minutes and hours such as 20m, 1h, 1h30m");
    refused("in: too many hours", {"--in", "123456h", "x"},
            "Invalid duration '123456h': use minutes and hours such as 20m, 1h, 1h30m");
    refused("in: no message", {"--in", "20m"},
            "--in needs a duration and a message; put the message in quotes");
    // The option itself is refused, even with the value "-" that means no repetition.
    refused("in: a rule", {"--in", "20m", "x", "--rule", "-"}, "--in takes no --rule");

    row("remove", {"--remove", "2"}, TAction::Remove);
    // Parse does not look into the list, so it accepts the expected text whatever alarm 2 says.
    // The comparison is made when the command is carried out.
    row("remove what says so", {"--remove", "2", "--expect", "Tea"}, TAction::Remove);
    refused("remove: --expect without its message", {"--remove", "2", "--expect"},
            "--remove needs the number of one alarm");
    refused("remove: --expect a message Windows-1251 lacks", {"--remove", "2", "--expect", "日"},
            "The expected message has characters that Windows-1251 cannot hold");
    // Alarms are numbered from 1, as --list shows them.
    refused("remove 0", {"--remove", "0"}, "Invalid alarm number '0'");
    refused("remove a word", {"--remove", "two"}, "Invalid alarm number 'two'");
    refused("remove nothing", {"--remove"}, "--remove needs the number of one alarm");
    row("skip", {"--skip", "2"}, TAction::Skip);
    refused("skip 0", {"--skip", "0"}, "Invalid alarm number '0'");
    refused("skip nothing", {"--skip"}, "--skip needs the number of one alarm");
    refused("skip two", {"--skip", "1", "2"}, "--skip needs the number of one alarm");
}

// Each row: the arguments, the command with its alarm or what is wrong, and the exit status a
// refused command ends with.
void tst_CommandLine::parse()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, second);
    QFETCH(TAction, action);
    QFETCH(TAlarm, alarm);
    QFETCH(QString, error);
    TAlarmMoment now = Now;
    // Puts the row's seconds into a copy, so the shared moment stays as it is.
    now.Second = second;
    const TCommandLine::TCommand command = TCommandLine::Parse(words(arguments), now, probe);
    QCOMPARE(command.Action, action);
    QCOMPARE(QString::fromStdString(command.Error), error);
    // The alarm and the number are compared just for the actions that the table gives a meaningful
    // value for; the rows for Remove all use the number 2.
    if (action == TAction::Add)
        QCOMPARE(command.Alarm, alarm);
    if (action == TAction::Remove)
        QCOMPARE(command.Number, std::size_t(2));
    // Accepted commands end here. What some of them do to a list is left to the tests that follow.
    if (action != TAction::Refused)
        return;
    // run() parses the words again, at Now with its 30 seconds. That gives the same refusal, as
    // the refused rows use the same seconds.
    QCOMPARE(run(arguments), TCommandLine::Misuse);
    QCOMPARE(QString::fromStdString(m_err),
             "VeskClock: " + error + "\nTry 'VeskClock --help' for more information.\n");
    QVERIFY(m_out.empty());
    // init() left the folder without a list, so a file here would mean that a refused command had
    // written one.
    QVERIFY(!QFile::exists(QFile::decodeName(m_path.c_str())));
}

// Moments are given in UTC, where no hour is missing or happens twice, and the alarm is given in
// the wall time of the zone. A row thus states the stored text and the real instant independently
// of each other.
void tst_CommandLine::inCountsRealTime_data()
{
    QTest::addColumn<QByteArray>("zone");
    QTest::addColumn<QString>("duration");
    QTest::addColumn<QDateTime>("now");
    QTest::addColumn<TAlarm>("alarm");
    QTest::addColumn<QDateTime>("rings");

    // Mind the order: day before month, and the year last. The rows for 2027 therefore have to
    // spell out the seconds, even when they are 0.
    const auto utc = [](int day, int month, int hour, int minute, int second = 0, int year = 2026) {
        return QDateTime(QDate(year, month, day), QTime(hour, minute, second), Qt::UTC);
    };
    // In Berlin, 29.03.2026 at 02:00 CET the clocks go forward to 03:00 CEST; 25.10.2026 at 03:00
    // CEST they go back to 02:00 CET.
    const QByteArray berlin = "Europe/Berlin";
    // 08:05:30 UTC is 09:05:30 in Berlin. Twenty minutes later, rounded up, it is 08:26 UTC, or
    // 09:26 on the wall.
    QTest::newRow("a plain day") << berlin << "20m" << utc(15, 12, 8, 5, 30)
                                 << added("09:26", "15.12.2026", "x") << utc(15, 12, 8, 26);
    // One hour after 00:59:10 UTC is 01:59:10 UTC, rounded up to 02:00 UTC. Summer time is two
    // hours ahead by then, so the wall shows 04:00, although 01:59 plus an hour looks like 03:00.
    QTest::newRow("1h at 01:59:10 as the clocks go forward")
        << berlin << "1h" << utc(29, 3, 0, 59, 10) << added("04:00", "29.03.2026", "x") << utc(29, 3, 2, 0);
    // 00:40 UTC and 30 minutes make 01:10 UTC, when the wall shows 02:10 for the second time. The
    // stored time needs "CET", since a bare 02:10 means the first pass, an hour earlier.
    QTest::newRow("30m at 02:40 summer time as the clocks go back")
        << berlin << "30m" << utc(25, 10, 0, 40) << added("02:10 CET", "25.10.2026", "x")
        << utc(25, 10, 1, 10);
    // 01:40 UTC and 30 minutes make 02:10 UTC, which is 03:10 CET. That wall time happens once on
    // this night, so no zone is added.
    QTest::newRow("30m at 02:40 winter time as the clocks go back")
        << berlin << "30m" << utc(25, 10, 1, 40) << added("03:10", "25.10.2026", "x") << utc(25, 10, 2, 10);

    // The nights of 2027 in four zones; Lord Howe's clocks change by half an hour, Chatham's at
    // 02:45 and 03:45.
    // clang-format off
    QTest::newRow("Berlin, 60m at 02:10:20 CEST") << berlin << "60m" << utc(31, 10, 0, 10, 20, 2027)
        << added("02:11 CET", "31.10.2027", "x") << utc(31, 10, 1, 11, 0, 2027);
    // The clocks go back at 01:00 UTC. From 23:25 UTC two real hours lead to 01:25 UTC, which is
    // the second 02:25, even though the wall moved on by only one hour.
    QTest::newRow("Berlin, 2h at 01:25 CEST") << berlin << "2h" << utc(30, 10, 23, 25, 0, 2027)
        << added("02:25 CET", "31.10.2027", "x") << utc(31, 10, 1, 25, 0, 2027);
    QTest::newRow("Berlin, 60m at 01:59:10 CET, clocks forward") << berlin << "60m" << utc(28, 3, 0, 59, 10, 2027)
        << added("04:00", "28.03.2027", "x") << utc(28, 3, 2, 0, 0, 2027);
    // 05:10:20 UTC and an hour, rounded up, make 06:11 UTC. The clocks went back at 06:00 UTC, so
    // the wall shows 01:11 once more, now in EST.
    QTest::newRow("New York, 60m at 01:10:20 EDT") << QByteArray("America/New_York") << "60m" << utc(7, 11, 5, 10, 20, 2027)
        << added("01:11 EST", "07.11.2027", "x") << utc(7, 11, 6, 11, 0, 2027);
    QTest::newRow("New York, 2h at 00:25 EDT") << QByteArray("America/New_York") << "2h" << utc(7, 11, 4, 25, 0, 2027)
        << added("01:25 EST", "07.11.2027", "x") << utc(7, 11, 6, 25, 0, 2027);
    // The clocks go forward at 07:00 UTC. 06:30 and two hours make 08:30 UTC, which is 04:30 at
    // four hours behind UTC.
    QTest::newRow("New York, 2h at 01:30 EST, clocks forward") << QByteArray("America/New_York") << "2h" << utc(14, 3, 6, 30, 0, 2027)
        << added("04:30", "14.03.2027", "x") << utc(14, 3, 8, 30, 0, 2027);
    // 14:10:20 UTC and an hour, rounded up, make 15:11 UTC. At 10:30 ahead that is 01:41. Only the
    // half hour from 01:30 to 02:00 happens twice here, so a rule that assumed a shift of a full
    // hour would miss it.
    QTest::newRow("Lord Howe, 60m at 01:10:20 +11") << QByteArray("Australia/Lord_Howe") << "60m" << utc(3, 4, 14, 10, 20, 2027)
        << added("01:41 +1030", "04.04.2027", "x") << utc(3, 4, 15, 11, 0, 2027);
    QTest::newRow("Lord Howe, 2h at 00:25 +11") << QByteArray("Australia/Lord_Howe") << "2h" << utc(3, 4, 13, 25, 0, 2027)
        << added("01:55 +1030", "04.04.2027", "x") << utc(3, 4, 15, 25, 0, 2027);
    // 15:10 UTC and an hour make 16:10 UTC, now 11 hours ahead: 03:10. The wall has moved on by an
    // hour and a half.
    QTest::newRow("Lord Howe, 60m at 01:40 +1030, clocks forward") << QByteArray("Australia/Lord_Howe") << "60m" << utc(2, 10, 15, 10, 0, 2027)
        << added("03:10", "03.10.2027", "x") << utc(2, 10, 16, 10, 0, 2027);
    // 13:25:20 UTC and an hour, rounded up, make 14:26 UTC, or 03:11 at 12:45 ahead. The repeated
    // hour runs from 02:45 to 03:45, so it does not begin on a full hour.
    QTest::newRow("Chatham, 60m at 03:10:20 +1345") << QByteArray("Pacific/Chatham") << "60m" << utc(3, 4, 13, 25, 20, 2027)
        << added("03:11 +1245", "04.04.2027", "x") << utc(3, 4, 14, 26, 0, 2027);
    QTest::newRow("Chatham, 2h at 02:25 +1345") << QByteArray("Pacific/Chatham") << "2h" << utc(3, 4, 12, 40, 0, 2027)
        << added("03:25 +1245", "04.04.2027", "x") << utc(3, 4, 14, 40, 0, 2027);
    // 13:50 UTC and an hour make 14:50 UTC. At 13:45 ahead that is 04:35, two hours later on the
    // wall.
    QTest::newRow("Chatham, 60m at 02:35 +1245, clocks forward") << QByteArray("Pacific/Chatham") << "60m" << utc(25, 9, 13, 50, 0, 2027)
        << added("04:35", "26.09.2027", "x") << utc(25, 9, 14, 50, 0, 2027);
    // clang-format on
}

// --in counts real time and never rings early: the list keeps the minute it rings at, naming the
// pass of a wall time that happens twice, so that a running clock that reads it rings it that much
// later, in the hour that happens twice too.
void tst_CommandLine::inCountsRealTime()
{
    QFETCH(QByteArray, zone);
    QFETCH(QString, duration);
    QFETCH(QDateTime, now);
    QFETCH(TAlarm, alarm);
    QFETCH(QDateTime, rings);
    // Must come before the moment is converted, and must live to the end of the test: AtReal,
    // Parse and RingsAt all need the same zone.
    const TLocalZone local(zone.constData());
    const TAlarmMoment clock =
        TAlarmMoment::AtReal(std::chrono::sys_seconds{std::chrono::seconds{now.toSecsSinceEpoch()}});

    const TCommandLine::TCommand command = TCommandLine::Parse(words({"--in", duration, "x"}), clock, probe);

    QCOMPARE(command.Alarm, alarm);
    // The way back: the instant is worked out from the stored alarm alone, as for a clock that
    // reads the list. If the stored time lost its zone, this would give the first pass and the
    // comparison below would be an hour off.
    const std::optional<std::chrono::sys_seconds> ringsAt = TDueRule::RingsAt(command.Alarm);
    QVERIFY(ringsAt);
    QCOMPARE(ringsAt->time_since_epoch().count(), rings.toSecsSinceEpoch());
}

// One alarm a line, tab-separated, in UTF-8; a text's line breaks, tabs and backslashes written as
// escapes, so that a script can split the lines.
// The next ring of each alarm that is on comes last: an alarm to come, a repeating one past its
// time, and a one-shot one past its time, which rings no more.
void tst_CommandLine::listPrintsOneLineAnAlarm()
{
    // The last column depends on the current time, which --list reads for itself, so the clock has
    // to stand still here.
    TClock::SetNow(QDateTime(QDate(2026, 12, 15), QTime(9, 5, 30)));
    writeList({added("07:30", "16.12.2026", "Подъём!\r\nПора", "/opt/exists"),
               {.Schedule = {"08:00", "17.12.2026", "weird"}, .Text = "a\tb\\c\nd", .InUse = false},
               added("07:00", "14.12.2026", "Pills", "", "daily"),
               added("07:00", "14.12.2026", "Gone")});
    QCOMPARE(run({"--list"}), TCommandLine::Success);
    // Put back before the text is compared, because a failed comparison leaves the function at
    // once.
    TClock::UseSystemClock();
    // The columns are number, on or off, time, date, rule, text, program and next ring. Empty ones
    // keep their tab, so a script can count on eight. A stored CR LF and a lone line feed both
    // come out as one \n escape. The daily alarm has passed 07:00 today, so it names the 16th.
    QCOMPARE(QString::fromStdString(m_out),
             QStringLiteral("1\ton\t07:30\t16.12.2026\t-\tПодъём!\\nПора\t/opt/exists\t16.12.2026 07:30\n"
                            "2\toff\t08:00\t17.12.2026\tweird\ta\\tb\\\\c\\nd\t\t\n"
                            "3\ton\t07:00\t14.12.2026\tdaily\tPills\t\t16.12.2026 07:00\n"
                            "4\ton\t07:00\t14.12.2026\t-\tGone\t\t\n"));
    QVERIFY(m_err.empty());

    // In Berlin 02:10 on 25.10.2026 happens twice: a bare time rings at the first pass.
    const TLocalZone berlin("Europe/Berlin");
    // Both alarms ring on a time that happens twice, so the list names the zone for both, also for
    // the one stored without it.
    writeList({added("02:10", "25.10.2026", "first"), added("02:10 CET", "25.10.2026", "second")});
    QCOMPARE(run({"--list"}), TCommandLine::Success);
    QCOMPARE(QString::fromStdString(m_out), QStringLiteral("1\ton\t02:10 CEST\t25.10.2026\t-\tfirst\t\t\n"
                                                           "2\ton\t02:10 CET\t25.10.2026\t-\tsecond\t\t\n"));

    // A missing list is an empty one: success, and no output at all.
    QFile::remove(QFile::decodeName(m_path.c_str()));
    QCOMPARE(run({"--list"}), TCommandLine::Success);
    QVERIFY(m_out.empty());
}

// Added alarms go to the end, switched on; --remove takes the number --list shows.
void tst_CommandLine::addAndRemove()
{
    QCOMPARE(run({"--add", "07:30", "First"}), TCommandLine::Success);
    // Now has the seconds 30, so this alarm is stored for 09:26, the time that --remove names
    // below.
    QCOMPARE(run({"--in", "20m", "Second"}), TCommandLine::Success);
    QCOMPARE(run({"--add", "08:00", "18.12.2026", "Third"}), TCommandLine::Success);
    QVERIFY(m_out.empty() && m_err.empty());
    QCOMPARE(run({"--remove", "2"}), TCommandLine::Success);
    QCOMPARE(m_out, "Removed 09:26 15.12.2026 Second\n");
    TQfs_File file;
    const std::vector<TAlarm> expected{added("07:30", "16.12.2026", "First"),
                                       added("08:00", "18.12.2026", "Third")};
    // Comparing the whole result of Load, with just the alarms filled in, also shows that loading
    // had nothing else to report.
    QCOMPARE(TAlarmListFile(file).Load(m_path), TAlarmListFile::TLoaded{.Alarms = expected});

    const QByteArray before = fileBytes();
    // After the removal the third alarm has become number 2, so 3 is now the first number past the
    // end.
    QCOMPARE(run({"--remove", "3"}), TCommandLine::Misuse);
    QCOMPARE(m_err, "VeskClock: no alarm 3: the list holds 2 alarms\n");
    QCOMPARE(fileBytes(), before);
}

// --skip moves a repeating alarm on past its next ring and keeps it on; a second skip skips one
// more. An alarm that rings once has nothing to skip, and the file stays.
void tst_CommandLine::skipTheNextRing()
{
    TClock::SetNow(QDateTime(QDate(2026, 12, 15), QTime(9, 5, 30)));
    // The first alarm is due on Wednesday the 16th. Two skips take it to Thursday the 17th and
    // Friday the 18th, which are weekdays as well, so the rule itself passes over no day.
    writeList(
        {added("07:30", "16.12.2026", "Wake up", "", "weekdays"), added("07:30", "16.12.2026", "Once")});
    QCOMPARE(run({"--skip", "1"}), TCommandLine::Success);
    QCOMPARE(m_out, "Skipped; next 07:30 17.12.2026 Wake up\n");
    QCOMPARE(run({"--skip", "1"}), TCommandLine::Success);
    QCOMPARE(m_out, "Skipped; next 07:30 18.12.2026 Wake up\n");
    TQfs_File file;
    const std::vector<TAlarm> expected{added("07:30", "18.12.2026", "Wake up", "", "weekdays"),
                                       added("07:30", "16.12.2026", "Once")};
    QCOMPARE(TAlarmListFile(file).Load(m_path), TAlarmListFile::TLoaded{.Alarms = expected});

    const QByteArray before = fileBytes();
    // An alarm that exists but cannot be skipped is a failure, while a number that the list lacks,
    // as below, is misuse.
    QCOMPARE(run({"--skip", "2"}), TCommandLine::Failure);
    QCOMPARE(m_err,
             "VeskClock: alarm 2 has no next ring to skip: it is off, rings once, or its rule ends with that "
             "ring\n");
    QCOMPARE(run({"--skip", "3"}), TCommandLine::Misuse);
    // Covers both refused commands above, as the bytes were read before the first of them.
    QCOMPARE(fileBytes(), before);
    TClock::UseSystemClock();
}

// Ten alarms leave no room, as the options window shows no plus button then; the file stays.
void tst_CommandLine::fullListTakesNoAlarm()
{
    writeList(AlarmSamples::alarms(10));
    const QByteArray before = fileBytes();
    // The words are right, so Parse accepts them. The list's limit shows only when the command is
    // carried out, hence Failure and not Misuse.
    QCOMPARE(run({"--in", "5m", "Eleventh"}), TCommandLine::Failure);
    QCOMPARE(m_err, "VeskClock: No room for another alarm\n");
    QCOMPARE(fileBytes(), before);
}

// A list another process holds exclusively: every command says why and leaves the file.
void tst_CommandLine::unreadableListIsLeftAsItWas()
{
    writeList(AlarmSamples::alarms(2));
    const QByteArray before = fileBytes();
    // flock ties a lock to the open file description, not to the process. This second opening
    // therefore shuts out the store just as another process would, and reading rights are enough
    // for it.
    const int holder = ::open(m_path.c_str(), O_RDONLY | O_CLOEXEC);
    QVERIFY(holder >= 0);
    QCOMPARE(::flock(holder, LOCK_EX), 0);
    // The first element spells out its type so that the compiler can tell what the list holds; the
    // braces after it follow suit.
    for (const QStringList &arguments : {QStringList{"--list"}, {"--add", "07:30", "x"}, {"--remove", "1"}}) {
        QCOMPARE(run(arguments), TCommandLine::Failure);
        QVERIFY2(QString::fromStdString(m_err).startsWith("VeskClock: cannot read " +
                                                          QString::fromStdString(m_path)),
                 m_err.c_str());
        QVERIFY(m_out.empty());
        QCOMPARE(fileBytes(), before);
    }
    ::close(holder);

    // A folder in the list's place is no empty list.
    QVERIFY(QFile::remove(QFile::decodeName(m_path.c_str())));
    QVERIFY(QDir().mkdir(QFile::decodeName(m_path.c_str())));
    // --remove is tried as well as --list: taking the folder for an empty list would give "no
    // alarm 1" instead of the cause.
    for (const QStringList &arguments : {QStringList{"--list"}, {"--remove", "1"}}) {
        QCOMPARE(run(arguments), TCommandLine::Failure);
        QCOMPARE(m_err, "VeskClock: cannot read " + m_path + ": " + std::strerror(EISDIR) + "\n");
        QVERIFY(m_out.empty());
    }
}

// Bytes that are no UTF-8 are named so, not taken for letters the code page lacks.
void tst_CommandLine::invalidUtf8IsNamed()
{
    // Built as std::string because a QString would turn the broken bytes into valid UTF-8 on the
    // way. A lone E9 or C3 starts a sequence that never goes on, and FF does not occur in UTF-8 at
    // all.
    for (const auto &[arguments, error] :
         {std::pair{std::vector<std::string>{"--add", "07:30", "Caf\xe9"}, "The message is not valid UTF-8"},
          {{"--in", "5m", "x", "--path", "/opt/\xff"}, "The path is not valid UTF-8"},
          {{"--remove", "1", "--expect", "\xc3"}, "The expected message is not valid UTF-8"}}) {
        const TCommandLine::TCommand command = TCommandLine::Parse(arguments, Now, probe);
        QCOMPARE(command.Action, TAction::Refused);
        QCOMPARE(command.Error, error);
    }
}

// --remove names the alarm it removed; with --expect it removes only while alarm N still says so.
void tst_CommandLine::removeSaysWhatItRemoved()
{
    writeList({added("07:30", "16.12.2026", "Tea"), added("08:00", "17.12.2026", "Подъём!\r\nПора")});
    const QByteArray before = fileBytes();
    // Alarm 1 does say "Tea", but the number chooses the alarm and the text is just a condition on
    // it, so nothing is removed.
    QCOMPARE(run({"--remove", "2", "--expect", "Tea"}), TCommandLine::Failure);
    QCOMPARE(QString::fromStdString(m_err),
             QStringLiteral("VeskClock: alarm 2 does not say that (it says \"Подъём!\\nПора\"); "
                            "nothing was removed\n"));
    QVERIFY(m_out.empty());
    QCOMPARE(fileBytes(), before);

    // The expected text is given with a plain line feed and still matches the stored CR LF, so a
    // user can type the message as for --add.
    QCOMPARE(run({"--remove", "2", "--expect", "Подъём!\nПора"}), TCommandLine::Success);
    QCOMPARE(QString::fromStdString(m_out), QStringLiteral("Removed 08:00 17.12.2026 Подъём!\\nПора\n"));
    QCOMPARE(run({"--remove", "1"}), TCommandLine::Success);
    QCOMPARE(m_out, "Removed 07:30 16.12.2026 Tea\n");
    TQfs_File file;
    QCOMPARE(TAlarmListFile(file).Load(m_path), TAlarmListFile::TLoaded{});
}

// Output that cannot be written (a full disk) ends in failure with a word, never as done.
void tst_CommandLine::lostOutputFails()
{
    writeList(AlarmSamples::alarms(2));
    // --version prints no alarms, so the failure has to be noticed for output in general and not
    // just in the listing.
    for (const char *option : {"--list", "--version"}) {
        TQfs_File file;
        TAlarmStore alarms(file, m_path, std::chrono::milliseconds(100));
        std::ostringstream out, err;
        // With the bad bit set beforehand, each write to the stream fails. run() makes its own
        // streams, which is why the command is carried out here directly.
        out.setstate(std::ios::badbit);
        QCOMPARE(TCommandLine::Run(TCommandLine::Parse({option}, Now, probe), alarms, out, err),
                 TCommandLine::Failure);
        QCOMPARE(err.str(), "VeskClock: cannot write to standard output\n");
    }
}

// The bytes of a partial record at the list's end are kept beside it and named, before a save
// leaves them out.
void tst_CommandLine::partialRecordIsKeptAside()
{
    writeList(AlarmSamples::alarms(2));
    // Shorter than one record, which takes 1281 bytes, so the tail cannot be read as a further
    // alarm.
    const QByteArray tail(700, 'z');
    QFile list(QFile::decodeName(m_path.c_str()));
    QVERIFY(list.open(QIODevice::Append));
    list.write(tail);
    // Closing writes out what QFile still buffers; the command below opens the file anew and must
    // find the whole tail.
    list.close();
    const std::string aside = m_path + ".partial";
    // The leftover bytes do not stop the command: it succeeds and mentions them on standard error.
    QCOMPARE(run({"--add", "07:30", "Third"}), TCommandLine::Success);
    QCOMPARE(m_err, "VeskClock: a partial record at the end of " + m_path + " is kept in " + aside + "\n");
    QCOMPARE(StorageFiles::readBack(QFile::decodeName(aside.c_str())), tail);
    // Two old records and the new one make 3843 bytes. Had the tail stayed in the file, there
    // would be 700 more.
    QCOMPARE(fileBytes().size(), 3 * 1281);
}

// Alarms an earlier run of the clock set aside, beside the list or in the state folder, are named
// after the list, on standard error, so that the list a script reads stays as it is.
void tst_CommandLine::listNamesTheAlarmsSetAside()
{
    writeList(AlarmSamples::alarms(1));
    // The second place lies below the XDG_STATE_HOME set in init(), so the two have to agree.
    for (const QString &aside : {QFile::decodeName(m_path.c_str()) + ".unsaved",
                                 m_dir->filePath("state/VeskClock/alarm.lst.unsaved")}) {
        TQfs_File file;
        QVERIFY(TAlarmListFile(file).Save(QFile::encodeName(aside).toStdString(), AlarmSamples::alarms(2)));
        QCOMPARE(run({"--list"}), TCommandLine::Success);
        // The listed line is compared with what ListLine itself makes of the alarm; its format is
        // pinned down in listPrintsOneLineAnAlarm.
        QCOMPARE(m_out, TCommandLine::ListLine(1, AlarmSamples::alarm(0), TAlarmClock::Now()) + "\n");
        QCOMPARE(QString::fromStdString(m_err), "VeskClock: unsaved alarms are kept in " + aside +
                                                    "; the options window's footer takes them in\n");
        // Taken away before the next round, so that each round finds a single file set aside.
        QVERIFY(QFile::remove(aside));
    }
    // With both files gone the same command must be silent again, which shows that the notes came
    // from the files.
    QCOMPARE(run({"--list"}), TCommandLine::Success);
    QVERIFY(m_err.empty());
}

void tst_CommandLine::usageNamesEveryOption()
{
    QCOMPARE(run({"--help"}), TCommandLine::Success);
    // The list also holds the settings file and some of its keys, so a key dropped from the help
    // text is noticed like an option. The name searched for is the failure message.
    for (const char *option : {"--help", "-h", "--version", "--show", "--settings", "--list", "--add", "--in",
                               "--remove", "--skip", "--status", "--path", "--rule", "VeskClock.conf",
                               "StartAtLogin", "[Notification]", "Sound", "RingMinutes", "SnoozeMinutes"})
        QVERIFY2(m_out.find(option) != std::string::npos, option);
    QCOMPARE(run({"--version"}), TCommandLine::Success);
    // The version is a string literal from a macro, joined to its neighbours by the compiler, so
    // the test needs no change when the number does.
    QCOMPARE(m_out, "VeskClock " VESKCLOCK_VERSION "\n");
}

// Needs no display, as Parse and Run work without windows; even the options that show one are only
// parsed here.
QTEST_GUILESS_MAIN(tst_CommandLine)
#include "tst_commandline.moc"
