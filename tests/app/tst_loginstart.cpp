/*
 * Tests how the program's autostart entry is recognised, written, renewed and removed. The main
 * table gives the bytes found before, the two switches, and the state, outcome and bytes expected
 * after. Each row is laid out in a new folder under one temporary home, classified with State and
 * then handed to Bring. Expected entries are built with Entry, so the table checks decisions,
 * while separate cases check the entry's text, its validity and the failures.
 */
#include "LoginStart.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>
#include <sys/stat.h>

// QFETCH and addColumn carry these enums through QVariant, which needs them declared as metatypes,
// outside any namespace and ahead of their first use.
Q_DECLARE_METATYPE(TLoginStart::TOutcome)
Q_DECLARE_METATYPE(TLoginStart::TState)

namespace {

const std::string program = "/usr/bin/VeskClock";

// Dereferences the optional unchecked, so the executable has to be a path that Entry accepts.
QByteArray ownEntry(const std::string &executable)
{
    return QByteArray::fromStdString(*TLoginStart::Entry(executable));
}

// The entry the installed package has, as the README told users to copy it.
const QByteArray usersCopy =
    "[Desktop Entry]\nType=Application\nName=VeskClock\nExec=\"/usr/bin/VeskClock\"\n"
    "Actions=show-alarms;\n\n[Desktop Action show-alarms]\nName=Show alarms\n"
    "Exec=\"/usr/bin/VeskClock\" --show\n";

// Gives 0 when there is no file. A new file renamed over the old one has another inode even if its
// bytes are equal, so this shows a rewrite that comparing the content would miss.
ino_t inodeOf(const QString &path)
{
    struct stat info
    {};
    return stat(QFile::encodeName(path).constData(), &info) == 0 ? info.st_ino : 0;
}

} // namespace

// The autostart entry the running clock keeps: written while an alarm is on, kept when right,
// removed by StartAtLogin=false, and never put back over the user's own or disabled entry.
class tst_LoginStart : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void folderFollowsXdgConfigHome();
    void bring_data();
    void bring();
    void entryStartsTheProgramWithoutItsWindow_data();
    void entryStartsTheProgramWithoutItsWindow();
    void entryValidates();
    void pathThatCannotStandInAnEntryIsRefused();
    void failedWriteSaysWhy();

private:
    // A fresh, not yet existing autostart folder for each case.
    QString newFolder();

    QTemporaryDir m_home;
    int m_folders = 0;
};

void tst_LoginStart::initTestCase()
{
    QVERIFY(m_home.isValid());
}

// The first call gives config-1/autostart under the home, the next config-2/autostart. Neither
// level is created here, so a case that expects an entry also proves that Bring makes the missing
// folders.
QString tst_LoginStart::newFolder()
{
    return m_home.filePath(QStringLiteral("config-%1/autostart").arg(++m_folders));
}

void tst_LoginStart::folderFollowsXdgConfigHome()
{
    // The variable stays set for the rest of the process; the later cases name their folder
    // themselves.
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_home.path()));
    QCOMPARE(QString::fromStdString(TLoginStart::Folder()), m_home.filePath("autostart"));
}

void tst_LoginStart::bring_data()
{
    QTest::addColumn<QByteArray>("before"); // empty: no entry
    QTest::addColumn<bool>("alarmOn");
    QTest::addColumn<bool>("startAtLogin");
    QTest::addColumn<TLoginStart::TState>("state");
    QTest::addColumn<TLoginStart::TOutcome>("outcome");
    QTest::addColumn<QByteArray>("after"); // empty: no entry

    using S = TLoginStart::TState;
    using O = TLoginStart::TOutcome;
    const QByteArray own = ownEntry(program);
    // Still the program's own entry, but for another path than the one Bring is given, so it
    // counts as out of date.
    const QByteArray moved = ownEntry("/opt/old/VeskClock");
    // Appending puts the key into the main group only as long as the text from Entry ends with a
    // newline and in that group.
    const QByteArray hidden = own + "Hidden=true\n";
    const QByteArray gnomeOff = own + "X-GNOME-Autostart-enabled = false\n";
    // The user's copy ends in an action group, so Hidden is inserted after the Type line;
    // appended, it would belong to the action and leave the entry enabled.
    const QByteArray usersHidden =
        QByteArray(usersCopy).replace("Type=Application\n", "Type=Application\nHidden=true\n");
    // A Hidden key of another group does not disable the entry.
    const QByteArray hiddenAction = own + "\n[Desktop Action x]\nHidden=true\n";

    // clang-format off
    QTest::newRow("none, alarm on: written") << QByteArray() << true << true << S::None << O::Written << own;
    QTest::newRow("none, no alarm: none") << QByteArray() << false << true << S::None << O::Unchanged << QByteArray();
    QTest::newRow("none, setting off: none") << QByteArray() << true << false << S::None << O::Unchanged << QByteArray();
    QTest::newRow("own, alarm on: kept") << own << true << true << S::Own << O::Unchanged << own;
    QTest::newRow("own, no alarm: kept") << own << false << true << S::Own << O::Unchanged << own;
    QTest::newRow("own, program moved: written") << moved << true << true << S::Own << O::Written << own;
    // An alarm is needed only to create the entry: one already there is brought up to date without
    // it.
    QTest::newRow("own, moved, no alarm: written") << moved << false << true << S::Own << O::Written << own;
    QTest::newRow("own, setting off: removed") << own << true << false << S::Own << O::Removed << QByteArray();
    QTest::newRow("own moved, setting off: removed") << moved << false << false << S::Own << O::Removed << QByteArray();
    QTest::newRow("hidden action group, off: removed") << hiddenAction << true << false << S::Own << O::Removed << QByteArray();
    QTest::newRow("own hidden, alarm on: kept") << hidden << true << true << S::Disabled << O::Unchanged << hidden;
    // Disabled outranks the setting: even StartAtLogin=false does not delete the entry, so the
    // user's choice survives.
    QTest::newRow("own hidden, setting off: kept") << hidden << true << false << S::Disabled << O::Unchanged << hidden;
    QTest::newRow("GNOME's switch off: kept") << gnomeOff << true << true << S::Disabled << O::Unchanged << gnomeOff;
    QTest::newRow("user's copy, alarm on: kept") << usersCopy << true << true << S::Users << O::Unchanged << usersCopy;
    QTest::newRow("user's copy, setting off: kept") << usersCopy << true << false << S::Users << O::Unchanged << usersCopy;
    QTest::newRow("user's hidden copy: kept") << usersHidden << true << true << S::Disabled << O::Unchanged << usersHidden;
    // A key with the value true marks the entry as the program's; turned to false, the same text
    // counts as the user's and is not removed.
    QTest::newRow("own key false: user's") << QByteArray(own).replace("=true", "=false") << true << false << S::Users
                                           << O::Unchanged << QByteArray(own).replace("=true", "=false");
    // clang-format on
}

void tst_LoginStart::bring()
{
    QFETCH(QByteArray, before);
    QFETCH(bool, alarmOn);
    QFETCH(bool, startAtLogin);
    QFETCH(QByteArray, after);

    const QString folder = newFolder();
    const QString path = folder + '/' + TLoginStart::EntryName;
    // An empty before leaves even the folder out. Otherwise the end of this block destroys the
    // QFile, which closes it and flushes the bytes before State and Bring look.
    if (!before.isEmpty()) {
        QVERIFY(QDir().mkpath(folder));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        QCOMPARE(file.write(before), before.size());
    }
    const ino_t inode = inodeOf(path);
    // Asked ahead of Bring, which may rewrite or remove the entry.
    QTEST(TLoginStart::State(folder.toStdString()), "state");

    const TLoginStart::TResult result =
        TLoginStart::Bring({folder.toStdString(), program, alarmOn, startAtLogin});
    QTEST(result.Outcome, "outcome");
    QVERIFY(result.Reason.empty());
    QFile file(path);
    if (after.isEmpty()) {
        QVERIFY(!file.exists());
        return;
    }
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), after);
    // Left alone means not written again.
    if (result.Outcome == TLoginStart::TOutcome::Unchanged)
        QCOMPARE(inodeOf(path), inode);
    // Written leaves no temporary file beside the entry.
    QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList{TLoginStart::EntryName});
}

void tst_LoginStart::entryStartsTheProgramWithoutItsWindow_data()
{
    QTest::addColumn<QByteArray>("executable");
    // For d\e the quoting gives d\\e and the value's escaping d\\\\e, so the file holds four
    // backslashes where the path has one; the C++ literal doubles them once more to eight.
    QTest::addColumn<QByteArray>("exec");
    // TryExec holds a bare path, not a command line: no quotes and no doubled percent sign, only
    // the value's own escaping, which turns d\e into d\\e.
    QTest::addColumn<QByteArray>("tryExec");

    QTest::newRow("plain") << QByteArray("/usr/bin/VeskClock") << QByteArray("\"/usr/bin/VeskClock\"")
                           << QByteArray("/usr/bin/VeskClock");
    QTest::newRow("blanks and letters beyond ASCII")
        << QByteArray("/home/ann/My Часы/VeskClock") << QByteArray("\"/home/ann/My Часы/VeskClock\"")
        << QByteArray("/home/ann/My Часы/VeskClock");
    // The quoting escapes " ` $ \ with a backslash, the value escapes every backslash again, and
    // a percent sign is doubled.
    QTest::newRow("characters the quoting escapes")
        << QByteArray("/opt/a\"b`c$d\\e%f/VeskClock")
        << QByteArray("\"/opt/a\\\\\"b\\\\`c\\\\$d\\\\\\\\e%%f/VeskClock\"")
        << QByteArray("/opt/a\"b`c$d\\\\e%f/VeskClock");
}

void tst_LoginStart::entryStartsTheProgramWithoutItsWindow()
{
    QFETCH(QByteArray, executable);
    const std::optional<std::string> entry = TLoginStart::Entry(executable.toStdString());
    QVERIFY(entry);
    const QList<QByteArray> lines = QByteArray::fromStdString(*entry).split('\n');
    QCOMPARE(lines.first(), "[Desktop Entry]");
    QFETCH(QByteArray, exec);
    QFETCH(QByteArray, tryExec);
    // Exactly one, so no action group brings a command of its own as in the user's copy. TryExec=
    // does not begin with the prefix and is not counted.
    QCOMPARE(std::count_if(lines.begin(), lines.end(),
                           [](const QByteArray &line) { return line.startsWith("Exec="); }),
             1);
    QVERIFY(lines.contains("Exec=" + exec));
    QVERIFY(lines.contains("TryExec=" + tryExec));
    QCOMPARE(entry->find("--show"), std::string::npos);
}

// What desktops read: desktop-file-validate accepts the entry of an awkward path.
void tst_LoginStart::entryValidates()
{
    const QString validate = QStandardPaths::findExecutable("desktop-file-validate");
    if (validate.isEmpty())
        QSKIP("desktop-file-validate (desktop-file-utils) is not installed");
    const QString folder = newFolder();
    QVERIFY(
        TLoginStart::Bring({folder.toStdString(), "/opt/a\"b`c$d\\e%f g/VeskClock", true, true}).Outcome ==
        TLoginStart::TOutcome::Written);
    QProcess process;
    // Messages on standard error are merged in, so the check for empty output covers both
    // channels.
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(validate, {folder + '/' + TLoginStart::EntryName});
    QVERIFY(process.waitForFinished());
    // Compared ahead of the exit code, so that a failure prints what the validator complained
    // about; a mere hint with exit code 0 fails too.
    QCOMPARE(process.readAll(), QByteArray());
    QCOMPARE(process.exitCode(), 0);
}

void tst_LoginStart::pathThatCannotStandInAnEntryIsRefused()
{
    // A newline would end the value early, a tab is a control character, and the byte 0xff cannot
    // occur in UTF-8.
    for (const std::string path :
         {"/opt/two\nlines/VeskClock", "/opt/tab\t/VeskClock", "/opt/\xff/VeskClock"}) {
        const QString folder = newFolder();
        const TLoginStart::TResult result = TLoginStart::Bring({folder.toStdString(), path, true, true});
        QCOMPARE(result.Outcome, TLoginStart::TOutcome::Failed);
        QVERIFY(!result.Reason.empty());
        QVERIFY(!QFile::exists(folder + '/' + TLoginStart::EntryName));
    }
}

// A file where the folder should be: nothing is written, and the reason names the place.
void tst_LoginStart::failedWriteSaysWhy()
{
    const QString folder = newFolder();
    // Only the parent is made; the last part of the path is then created as an empty file, which
    // keeps a folder from being made there.
    QVERIFY(QDir().mkpath(QFileInfo(folder).path()));
    QFile blocker(folder);
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    const TLoginStart::TResult result = TLoginStart::Bring({folder.toStdString(), program, true, true});
    QCOMPARE(result.Outcome, TLoginStart::TOutcome::Failed);
    QVERIFY2(QString::fromStdString(result.Reason).contains(folder), result.Reason.c_str());
    QVERIFY(QFileInfo(folder).isFile());
}

// Runs on QCoreApplication, so no display is needed. The moc file is included below because the
// Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(tst_LoginStart)
#include "tst_loginstart.moc"
