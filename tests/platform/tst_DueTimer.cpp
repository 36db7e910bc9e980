#include "DueTimer.h"

#include <QtTest>
#include <cerrno>
#include <chrono>
#include <linux/capability.h>
#include <sys/syscall.h>
#include <sys/timerfd.h>
#include <sys/wait.h>
#include <unistd.h>

Q_DECLARE_METATYPE(TDueTimer::TKind)

namespace {

// The kernel's timers count on the system's wall clock, whatever a test set as the program's.
QDateTime inMs(qint64 ms)
{
    return QDateTime::currentDateTimeUtc().addMSecs(ms);
}

// Lowers CAP_WAKE_ALARM from the calling process's effective set (no privilege needed);
// false when the kernel refused.
bool lowerWakeAlarm()
{
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct data[_LINUX_CAPABILITY_U32S_3]{};
    if (syscall(SYS_capget, &header, data) != 0)
        return false;
    data[CAP_TO_INDEX(CAP_WAKE_ALARM)].effective &= ~CAP_TO_MASK(CAP_WAKE_ALARM);
    return syscall(SYS_capset, &header, data) == 0;
}

// A timer that counts what it was told.
struct TWatchedTimer
{
    explicit TWatchedTimer(TDueTimer::TKind best) : Timer(best)
    {
        Timer.OnMoment = [this] {
            ++Moments;
            ReachedAt = QDateTime::currentDateTimeUtc();
        };
        Timer.OnClockJump = [this] { ++Jumps; };
    }

    TDueTimer Timer;
    int Moments = 0;
    int Jumps = 0;
    QDateTime ReachedAt;
};

// Runs the event loop until a second timer of the kind, armed now, reaches a moment ms ahead:
// what the first would have done by then, it has done.
bool runPast(TDueTimer::TKind kind, qint64 ms)
{
    TWatchedTimer witness(kind);
    if (!witness.Timer.Arm(inMs(ms)))
        return false;
    const bool reached = QTest::qWaitFor([&witness] { return witness.Moments == 1; }, 3000);
    QCoreApplication::processEvents();
    return reached;
}

// Sets the wall clock to what it reads: a jump to the kernel that moves it by microseconds only.
// Needs CAP_SYS_TIME.
bool setClockToItself()
{
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    return clock_settime(CLOCK_REALTIME, &now) == 0;
}

} // namespace

// The due timer on the kernel's timers (and on its fallback): it fires once at the moment, not
// before, a new moment replaces the old, Disarm stops it, and a jump of the wall clock is told
// apart from the moment. Whether it wakes the machine is what the kernel answers this process.
class DueTimerTest : public QObject
{
    Q_OBJECT
private slots:
    // Every test runs for each kind a timer may be asked for.
    void initTestCase_data();
    void firesOnceAtTheMoment();
    void newMomentReplacesTheOld();
    void disarmStopsIt();
    void momentPassedFiresAtOnce();
    void clockSetIsAJumpNotTheMoment();
    void takesTheKindTheKernelGives();
    void wakeAccessFollowsTheCapability();
};

void DueTimerTest::initTestCase_data()
{
    QTest::addColumn<TDueTimer::TKind>("best");
    QTest::newRow("wake alarm if allowed") << TDueTimer::TKind::WakeAlarm;
    QTest::newRow("realtime") << TDueTimer::TKind::Realtime;
    QTest::newRow("fallback") << TDueTimer::TKind::Fallback;
}

void DueTimerTest::firesOnceAtTheMoment()
{
    QFETCH_GLOBAL(TDueTimer::TKind, best);
    TWatchedTimer watched(best);
    const QDateTime moment = inMs(300);
    QVERIFY(watched.Timer.Arm(moment));
    QVERIFY(watched.Timer.IsArmed());
    QTRY_COMPARE_WITH_TIMEOUT(watched.Moments, 1, 3000);
    QVERIFY(!watched.Timer.IsArmed());
    QVERIFY2(watched.ReachedAt >= moment, qPrintable(watched.ReachedAt.toString(Qt::ISODateWithMs)));
    QVERIFY2(watched.ReachedAt <= moment.addMSecs(400),
             qPrintable(watched.ReachedAt.toString(Qt::ISODateWithMs)));
    QCOMPARE(watched.Jumps, 0);
}

void DueTimerTest::newMomentReplacesTheOld()
{
    QFETCH_GLOBAL(TDueTimer::TKind, best);
    TWatchedTimer watched(best);
    QVERIFY(watched.Timer.Arm(inMs(150)));
    const QDateTime later = inMs(500);
    QVERIFY(watched.Timer.Arm(later));
    QTRY_COMPARE_WITH_TIMEOUT(watched.Moments, 1, 3000);
    QVERIFY(watched.ReachedAt >= later);

    // A nearer moment replaces a far one too.
    QVERIFY(watched.Timer.Arm(inMs(3600 * 1000)));
    QVERIFY(watched.Timer.Arm(inMs(100)));
    QTRY_COMPARE_WITH_TIMEOUT(watched.Moments, 2, 3000);
}

// A second timer, armed after the first's moment, says when the first would long have fired.
void DueTimerTest::disarmStopsIt()
{
    QFETCH_GLOBAL(TDueTimer::TKind, best);
    TWatchedTimer watched(best);
    QVERIFY(watched.Timer.Arm(inMs(100)));
    watched.Timer.Disarm();
    QVERIFY(!watched.Timer.IsArmed());
    QVERIFY(runPast(best, 400));
    QCOMPARE(watched.Moments, 0);
}

void DueTimerTest::momentPassedFiresAtOnce()
{
    QFETCH_GLOBAL(TDueTimer::TKind, best);
    TWatchedTimer watched(best);
    QVERIFY(watched.Timer.Arm(inMs(-60 * 1000)));
    // From the event loop, not from within Arm.
    QCOMPARE(watched.Moments, 0);
    QTRY_COMPARE_WITH_TIMEOUT(watched.Moments, 1, 1000);

    QVERIFY(watched.Timer.Arm(QDateTime::fromMSecsSinceEpoch(0, Qt::UTC)));
    QTRY_COMPARE_WITH_TIMEOUT(watched.Moments, 2, 1000);
    QVERIFY(!watched.Timer.Arm(QDateTime()));
    QVERIFY(!watched.Timer.IsArmed());
}

void DueTimerTest::clockSetIsAJumpNotTheMoment()
{
    QFETCH_GLOBAL(TDueTimer::TKind, best);
    TWatchedTimer watched(best);
    if (watched.Timer.Kind() == TDueTimer::TKind::Fallback)
        QSKIP("the fallback notices no jump");
    QVERIFY(watched.Timer.Arm(inMs(3600 * 1000)));
    if (!setClockToItself())
        QSKIP("this process may not set the clock");
    QTRY_COMPARE_WITH_TIMEOUT(watched.Jumps, 1, 2000);
    QCOMPARE(watched.Moments, 0);
    QVERIFY(watched.Timer.IsArmed());

    // Disarmed, it hears of no jump.
    watched.Timer.Disarm();
    QVERIFY(setClockToItself());
    QVERIFY(runPast(best, 200));
    QCOMPARE(watched.Jumps, 1);
}

// The wake alarm where the kernel lets this process have one, never a kind better than asked.
void DueTimerTest::takesTheKindTheKernelGives()
{
    QFETCH_GLOBAL(TDueTimer::TKind, best);
    const int alarm = timerfd_create(CLOCK_REALTIME_ALARM, TFD_CLOEXEC);
    const int error = errno;
    if (alarm >= 0)
        close(alarm);
    const TDueTimer::TWakeAccess access = TDueTimer::ProbeWake();
    QCOMPARE(access, alarm >= 0       ? TDueTimer::TWakeAccess::Allowed
                     : error == EPERM ? TDueTimer::TWakeAccess::NotPermitted
                                      : TDueTimer::TWakeAccess::NotSupported);
    const TDueTimer timer(best);
    const bool wakes = best == TDueTimer::TKind::WakeAlarm && access == TDueTimer::TWakeAccess::Allowed;
    QCOMPARE(timer.WakesMachine(), wakes);
    QCOMPARE(timer.Kind(), wakes || best != TDueTimer::TKind::WakeAlarm ? best : TDueTimer::TKind::Realtime);
}

// A process without CAP_WAKE_ALARM (a child of this one that lowered it) is told so.
void DueTimerTest::wakeAccessFollowsTheCapability()
{
    QFETCH_GLOBAL(TDueTimer::TKind, best);
    if (best != TDueTimer::TKind::WakeAlarm)
        QSKIP("only a wake alarm asks for the capability");
    if (TDueTimer::ProbeWake() == TDueTimer::TWakeAccess::NotSupported)
        QSKIP("this kernel has no wake timers");
    const pid_t child = fork();
    QVERIFY(child >= 0);
    if (child == 0)
        _exit(!lowerWakeAlarm() ? 2 : TDueTimer::ProbeWake() == TDueTimer::TWakeAccess::NotPermitted ? 0 : 1);
    int status = 0;
    QCOMPARE(waitpid(child, &status, 0), child);
    QVERIFY(WIFEXITED(status));
    QCOMPARE(WEXITSTATUS(status), 0);
}

QTEST_GUILESS_MAIN(DueTimerTest)
#include "tst_DueTimer.moc"
