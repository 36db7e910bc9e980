/*
 * Checks how TWakeOutlook judges who wakes the machine, finds the helper, and reads the note of a
 * clock that gave up. The tests of Judge and HelperPath run over tables of plain values. The other
 * two touch the system: one looks at the helper and program of this build, the other writes notes
 * under a temporary state folder, with a child process standing for a clock that has ended.
 */
#include "WakeOutlook.h"

#include <QtTest>

#include <sys/wait.h>
#include <unistd.h>

Q_DECLARE_METATYPE(TDueTimer::TWakeAccess)
Q_DECLARE_METATYPE(TWakeOutlook::THelper)
Q_DECLARE_METATYPE(TWakeOutlook::TWaker)

// What --status says of waking from sleep: who wakes the machine, and when nobody can, why and
// what would allow it.
class tst_WakeOutlook : public QObject
{
    Q_OBJECT

private slots:
    void judge_data();
    void judge();
    void helperLiesBesideTheProgramsFolder_data();
    void helperLiesBesideTheProgramsFolder();
    void helperFoundAsItIs();
    void givenUpCountsWhileTheClockRuns();
};

void tst_WakeOutlook::judge_data()
{
    QTest::addColumn<TDueTimer::TWakeAccess>("clock");
    QTest::addColumn<TWakeOutlook::THelper>("helper");
    QTest::addColumn<TWakeOutlook::TWaker>("waker");
    // Words the sentence holds, in this order.
    QTest::addColumn<QStringList>("words");

    using A = TDueTimer::TWakeAccess;
    using H = TWakeOutlook::THelper;
    using W = TWakeOutlook::TWaker;
    // judge() hands Judge this same path as a literal; the two have to stay equal or the rows that
    // look for the path fail.
    const QString helper = "/usr/libexec/veskclock/veskclock-wake";
    // clang-format off
    QTest::newRow("the clock may") << A::Allowed << H::Missing << W::Clock << QStringList{"wakes from sleep"};
    // The clock's own permission decides first, so a capable helper changes neither the waker nor
    // the expected words.
    QTest::newRow("the clock may, helper too") << A::Allowed << H::WithCapability << W::Clock << QStringList{"wakes from sleep"};
    QTest::newRow("the helper may") << A::NotPermitted << H::WithCapability << W::Helper
                                    << QStringList{"wakes from sleep", "through " + helper};
    QTest::newRow("helper without capability") << A::NotPermitted << H::WithoutCapability << W::None
        << QStringList{"will not wake", "cap_wake_alarm", "helper " + helper, "setcap cap_wake_alarm+ep " + helper};
    QTest::newRow("no helper") << A::NotPermitted << H::Missing << W::None
        << QStringList{"will not wake", "cap_wake_alarm", helper + " is not installed", "Debian package"};
    QTest::newRow("the running clock gave up on the helper") << A::NotPermitted << H::GivenUp << W::None
        << QStringList{"will not wake", "gave up", helper, "ended 3 times", "start of the clock"};
    QTest::newRow("no wake timers at all") << A::NotSupported << H::WithCapability << W::None
        << QStringList{"will not wake", "no wake timers"};
    // clang-format on
}

void tst_WakeOutlook::judge()
{
    QFETCH(TDueTimer::TWakeAccess, clock);
    QFETCH(TWakeOutlook::THelper, helper);
    QFETCH(TWakeOutlook::TWaker, waker);
    QFETCH(QStringList, words);

    const TWakeOutlook outlook = TWakeOutlook::Judge(clock, helper, "/usr/libexec/veskclock/veskclock-wake");
    QCOMPARE(outlook.Waker, waker);
    QCOMPARE(outlook.Wakes(), waker != TWakeOutlook::TWaker::None);
    const QString sentence = QString::fromStdString(outlook.Sentence);
    QVERIFY2(sentence.startsWith("The computer ") && sentence.endsWith('.'), qPrintable(sentence));
    // Each search starts where the previous word was found, which enforces the order. It starts at
    // that word's beginning, not its end, so two words may overlap in the sentence.
    qsizetype from = 0;
    for (const QString &word : words) {
        from = sentence.indexOf(word, from);
        QVERIFY2(from >= 0, qPrintable(word + " in: " + sentence));
    }
}

void tst_WakeOutlook::helperLiesBesideTheProgramsFolder_data()
{
    QTest::addColumn<QString>("executable");
    QTest::addColumn<QString>("helper");
    QTest::newRow("package") << "/usr/bin/VeskClock"
                             << "/usr/libexec/veskclock/veskclock-wake";
    QTest::newRow("user's prefix") << "/home/ann/.local/bin/VeskClock"
                                   << "/home/ann/.local/libexec/veskclock/veskclock-wake";
    // The program's folder need not be called bin: app/VeskClock is dropped and
    // libexec/veskclock/veskclock-wake is put under /work/build.
    QTest::newRow("build tree") << "/work/build/app/VeskClock"
                                << "/work/build/libexec/veskclock/veskclock-wake";
}

void tst_WakeOutlook::helperLiesBesideTheProgramsFolder()
{
    QFETCH(QString, executable);
    QTEST(QString::fromStdString(TWakeOutlook::HelperPath(executable.toStdString())), "helper");
}

// This build's helper, which no capability was given.
void tst_WakeOutlook::helperFoundAsItIs()
{
    QCOMPARE(TWakeOutlook::LookAtHelper(VESKCLOCK_WAKE_HELPER), TWakeOutlook::THelper::WithoutCapability);
    QCOMPARE(TWakeOutlook::LookAtHelper(VESKCLOCK_WAKE_HELPER ".missing"), TWakeOutlook::THelper::Missing);
    // Ties the path rule to the real build tree: the path worked out from the built program must
    // lead to a helper that exists there.
    QCOMPARE(TWakeOutlook::LookAtHelper(TWakeOutlook::HelperPath(VESKCLOCK_PROGRAM)),
             TWakeOutlook::THelper::WithoutCapability);
}

// The note a clock leaves when it gives up on its helper counts while that clock runs.
void tst_WakeOutlook::givenUpCountsWhileTheClockRuns()
{
    QTemporaryDir state;
    // The note's place follows XDG_STATE_HOME, so a fresh temporary folder gives a start without a
    // note and keeps the user's own state out of the test.
    qputenv("XDG_STATE_HOME", QFile::encodeName(state.path()));
    QVERIFY(!TWakeOutlook::GivenUpByARunningClock());
    TWakeOutlook::NoteGivenUp();
    QVERIFY(TWakeOutlook::GivenUpByARunningClock());

    // A clock that has ended since.
    const pid_t pid = fork();
    // _exit ends the child without running the exit handlers or flushing the output buffers it
    // copied from the test.
    if (pid == 0)
        _exit(0);
    QVERIFY(pid > 0);
    // Until it is waited for, an ended child stays as a zombie and its process id still exists.
    QCOMPARE(waitpid(pid, nullptr, 0), pid);
    QFile note(QFile::decodeName(TWakeOutlook::GivenUpNotePath().c_str()));
    QVERIFY(note.open(QIODevice::WriteOnly | QIODevice::Truncate));
    note.write(QByteArray::number(pid) + '\n');
    // Closing writes out what QFile buffered, so the check that follows finds the process id.
    note.close();
    QVERIFY(!TWakeOutlook::GivenUpByARunningClock());
    qunsetenv("XDG_STATE_HOME");
}

QTEST_GUILESS_MAIN(tst_WakeOutlook)
#include "tst_wakeoutlook.moc"
