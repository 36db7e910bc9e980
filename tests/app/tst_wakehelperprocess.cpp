#include "DueTimer.h"
#include "WakeHelperProcess.h"
#include "WakeTimerFd.h"

#include <QtTest>
#include <csignal>
#include <ctime>
#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// What a descriptor of a process is, by the link /proc shows for it.
QString descriptorTarget(pid_t pid, const QString &fd)
{
    char target[256]{};
    readlink(QFile::encodeName(QStringLiteral("/proc/%1/fd/%2").arg(pid).arg(fd)).constData(), target,
             sizeof target - 1);
    return QString::fromLocal8Bit(target);
}

// The descriptors a process holds, in their order.
QStringList openDescriptors(pid_t pid)
{
    QStringList fds =
        QDir(QStringLiteral("/proc/%1/fd").arg(pid)).entryList(QDir::System | QDir::NoDotAndDotDot);
    std::sort(fds.begin(), fds.end(),
              [](const QString &a, const QString &b) { return a.toInt() < b.toInt(); });
    return fds;
}

bool gone(pid_t pid)
{
    struct stat status
    {};
    return stat(QFile::encodeName(QStringLiteral("/proc/%1").arg(pid)).constData(), &status) != 0;
}

// A process ended but not reaped still has its /proc folder: one that has ended shows no fds.
bool ended(pid_t pid)
{
    return gone(pid) || openDescriptors(pid).isEmpty();
}

// Waits for the process to end without running the event loop, which would reap it.
bool endsWithoutEvents(pid_t pid)
{
    QDeadlineTimer deadline(3000);
    while (!ended(pid))
        if (deadline.hasExpired() || usleep(1000) != 0)
            return false;
    return true;
}

} // namespace

// The clock's side of the wake helper: the real veskclock-wake of the build tree, started over a
// real socket pair and handed moments as the clock hands them.
class tst_WakeHelperProcess : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void helperArmsWhatItIsHanded();
    void helperInheritsNothingButItsInput();
    void helperThatDiedIsStartedAgainWithinTheLimit();
    void helperThatEndsByItselfIsNoticed();
    void missingHelperIsNoHelper();
};

void tst_WakeHelperProcess::init()
{
    if (TDueTimer::ProbeWake() != TDueTimer::TWakeAccess::Allowed)
        QSKIP("this process may not arm wake timers, nor may the helper it starts");
}

// Each moment arms the helper's wake timer, none takes it back, the same moment again is not
// written, and the end of the clock's side ends the helper and reaps it.
void tst_WakeHelperProcess::helperArmsWhatItIsHanded()
{
    pid_t pid = -1;
    {
        TWakeHelperProcess helper(VESKCLOCK_WAKE_HELPER);
        QCOMPARE(helper.Pid(), -1);
        QVERIFY(helper.Hand(std::nullopt));
        QCOMPARE(helper.Pid(), -1);

        const std::int64_t now = std::time(nullptr);
        QVERIFY(helper.Hand(now + 3600));
        pid = helper.Pid();
        QVERIFY(pid > 0);
        QTRY_VERIFY(qAbs(armedIn(pid).value_or(0) - 3600) <= 5);
        QVERIFY(helper.Hand(now + 7200));
        QTRY_VERIFY(qAbs(armedIn(pid).value_or(0) - 7200) <= 5);
        QVERIFY(helper.Hand(now + 7200));
        QVERIFY(helper.Hand(std::nullopt));
        QTRY_COMPARE(armedIn(pid).value_or(-1), 0);
        QCOMPARE(helper.Pid(), pid);
        QCOMPARE(helper.Starts(), 1);
    }
    QVERIFY(gone(pid));
}

// Descriptors this process opened without close-on-exec stay behind: the helper holds its input,
// the standard output and error, and the wake timer it made. What the clock keeps of the helper
// is closed on exec, so that no program it opens later holds the helper's input open.
void tst_WakeHelperProcess::helperInheritsNothingButItsInput()
{
    const int leaky = open("/dev/null", O_RDONLY);
    int pair[2];
    QCOMPARE(socketpair(AF_UNIX, SOCK_STREAM, 0, pair), 0);
    const QStringList before = openDescriptors(getpid());
    TWakeHelperProcess helper(VESKCLOCK_WAKE_HELPER);
    QVERIFY(helper.Hand(std::time(nullptr) + 600));
    for (const QString &fd : openDescriptors(getpid()))
        if (!before.contains(fd))
            QVERIFY2(fcntl(fd.toInt(), F_GETFD) & FD_CLOEXEC, qPrintable(descriptorTarget(getpid(), fd)));
    const pid_t pid = helper.Pid();
    QTRY_VERIFY(armedIn(pid).value_or(0) > 0);
    QCOMPARE(openDescriptors(pid), QStringList({"0", "1", "2", "3"}));
    QVERIFY2(descriptorTarget(pid, "0").startsWith("socket:"), qPrintable(descriptorTarget(pid, "0")));
    QCOMPARE(descriptorTarget(pid, "3"), QStringLiteral("anon_inode:[timerfd]"));
    QFile environment(QStringLiteral("/proc/%1/environ").arg(pid));
    QVERIFY(environment.open(QIODevice::ReadOnly));
    QCOMPARE(environment.readAll(), QByteArray());
    close(leaky);
    close(pair[0]);
    close(pair[1]);
}

// A helper killed is found out at the next moment (the write fails, and SIGPIPE does not end this
// process) and started again at the one after; after StartsAtMost starts it is left be.
void tst_WakeHelperProcess::helperThatDiedIsStartedAgainWithinTheLimit()
{
    TWakeHelperProcess helper(VESKCLOCK_WAKE_HELPER);
    const std::int64_t now = std::time(nullptr);
    for (int start = 1; start <= TWakeHelperProcess::StartsAtMost; ++start) {
        QVERIFY(helper.Hand(now + 600 + start));
        QCOMPARE(helper.Starts(), start);
        const pid_t pid = helper.Pid();
        QTRY_VERIFY(armedIn(pid).value_or(0) > 0);
        kill(pid, SIGKILL);
        // Without the event loop, the end is learnt from the write.
        QVERIFY(endsWithoutEvents(pid));
        QVERIFY(!helper.Hand(now + 900 + start));
        QCOMPARE(helper.Pid(), -1);
        QVERIFY(gone(pid));
    }
    QVERIFY(!helper.Hand(now + 1200));
    QCOMPARE(helper.Pid(), -1);
    QCOMPARE(helper.Starts(), TWakeHelperProcess::StartsAtMost);
}

// A helper that ends by itself is reaped as it ends, not left a zombie until the next moment.
void tst_WakeHelperProcess::helperThatEndsByItselfIsNoticed()
{
    TWakeHelperProcess helper(VESKCLOCK_WAKE_HELPER);
    QVERIFY(helper.Hand(std::time(nullptr) + 600));
    const pid_t pid = helper.Pid();
    kill(pid, SIGTERM);
    QTRY_COMPARE(helper.Pid(), -1);
    QVERIFY(gone(pid));
    QVERIFY(helper.Hand(std::time(nullptr) + 700));
    QCOMPARE(helper.Starts(), 2);
}

void tst_WakeHelperProcess::missingHelperIsNoHelper()
{
    TWakeHelperProcess helper(QDir::tempPath().toStdString() + "/no-such-veskclock-wake");
    QVERIFY(!helper.Hand(std::time(nullptr) + 600));
    QCOMPARE(helper.Pid(), -1);
    QVERIFY(helper.Hand(std::nullopt));
}

QTEST_GUILESS_MAIN(tst_WakeHelperProcess)
#include "tst_wakehelperprocess.moc"
