/*
 * Tests when a TTimer runs, what Tick passes to its handler and how it expires from the event
 * loop. The timer runs while it is enabled, has a positive interval and has a handler, and each
 * setter takes effect at once. Handlers may also replace themselves or destroy their timer in the
 * middle of a call, and an aligned timer has to keep to the multiples of its interval on TClock's
 * time.
 */
#include "Timer.h"

#include "Clock.h"

#include <QTest>
#include <QThread>
#include <memory>

class TimerTest : public QObject
{
    Q_OBJECT
private slots:
    void runsOnlyWhenEnabledWithIntervalAndHandler_data();
    void runsOnlyWhenEnabledWithIntervalAndHandler();
    void settingsStartAndStopIt();
    void tickCallsTheHandlerWithTheTimer();
    void expiresWhileTheLoopRuns();
    void handlerMayReplaceItself();
    void handlerMayFreeItsTimer();
    void alignedExpiriesFollowTheClock_data();
    void alignedExpiriesFollowTheClock();
};

void TimerTest::runsOnlyWhenEnabledWithIntervalAndHandler_data()
{
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<int>("interval");
    QTest::addColumn<bool>("handler");
    QTest::addColumn<bool>("running");

    // The rows below each spoil one of these three conditions.
    QTest::newRow("all three") << true << 1000 << true << true;
    QTest::newRow("disabled") << false << 1000 << true << false;
    QTest::newRow("interval 0") << true << 0 << true << false;
    QTest::newRow("negative interval") << true << -5 << true << false;
    QTest::newRow("no handler") << true << 1000 << false << false;
}

void TimerTest::runsOnlyWhenEnabledWithIntervalAndHandler()
{
    QFETCH(bool, enabled);
    QFETCH(int, interval);
    QFETCH(bool, handler);
    QFETCH(bool, running);

    TTimer timer;
    timer.SetEnabled(enabled);
    timer.SetInterval(interval);
    if (handler)
        timer.SetOnTimer([](TObject *) {});
    QCOMPARE(timer.IsRunning(), running);
}

void TimerTest::settingsStartAndStopIt()
{
    TTimer timer;
    // A new timer lacks nothing but a handler, so setting one is enough to start it.
    QVERIFY(timer.Enabled());
    QCOMPARE(timer.Interval(), 1000);
    QVERIFY(!timer.IsRunning());

    timer.SetOnTimer([](TObject *) {});
    QVERIFY(timer.IsRunning());
    timer.SetEnabled(false);
    QVERIFY(!timer.IsRunning());
    timer.SetEnabled(true);
    QVERIFY(timer.IsRunning());
    timer.SetInterval(0);
    QVERIFY(!timer.IsRunning());
    timer.SetInterval(20);
    QVERIFY(timer.IsRunning());
    timer.SetOnTimer(nullptr);
    QVERIFY(!timer.IsRunning());
}

void TimerTest::tickCallsTheHandlerWithTheTimer()
{
    TTimer timer;
    // Without a handler a tick has to pass quietly.
    timer.Tick();

    QList<TObject *> senders;
    timer.SetOnTimer([&](TObject *sender) { senders += sender; });
    timer.Tick();
    timer.Tick();
    QCOMPARE(senders, (QList<TObject *>{&timer, &timer}));
}

void TimerTest::expiresWhileTheLoopRuns()
{
    TTimer timer;
    int expiries = 0;
    timer.SetInterval(5);
    timer.SetOnTimer([&](TObject *) { ++expiries; });
    // Two expiries show that the timer repeats; the long limit leaves room for a busy machine.
    QTRY_VERIFY_WITH_TIMEOUT(expiries >= 2, 10000);
    QVERIFY(timer.IsRunning());
}

// A handler that switches its timer to another handler (or none) finishes with its own captures.
void TimerTest::handlerMayReplaceItself()
{
    TTimer timer;
    QStringList calls;
    const QString name = QString("first handler, long enough to live on the heap").repeated(2);
    // name is captured by value and read after the handler has been replaced, so Tick must keep
    // the running closure alive until it returns.
    timer.SetOnTimer([&timer, &calls, name](TObject *) {
        timer.SetOnTimer([&calls](TObject *) { calls += "second"; });
        calls += name;
    });
    timer.Tick();
    timer.Tick();
    QCOMPARE(calls, (QStringList{name, "second"}));
}

void TimerTest::handlerMayFreeItsTimer()
{
    auto timer = std::make_unique<TTimer>();
    QStringList calls;
    const QString name = QString("handler, long enough to live on the heap").repeated(2);
    timer->SetOnTimer([&timer, &calls, name](TObject *) {
        // This destroys the timer while its own Tick is still on the stack; afterwards neither the
        // call nor the closure may depend on the timer's members.
        timer.reset();
        calls += name;
    });
    timer->Tick();
    QVERIFY(!timer);
    QCOMPARE(calls, QStringList{name});

    // The same once more with the expiry coming from the event loop, where Qt's own timer code is
    // on the stack as well.
    timer = std::make_unique<TTimer>();
    timer->SetInterval(5);
    timer->SetOnTimer([&timer, &calls, name](TObject *) {
        timer.reset();
        calls += name;
    });
    QTRY_VERIFY_WITH_TIMEOUT(!timer, 10000);
    QCOMPARE(calls, (QStringList{name, name}));
}

void TimerTest::alignedExpiriesFollowTheClock_data()
{
    QTest::addColumn<int>("interval");
    QTest::newRow("each second") << 1000;
    QTest::newRow("each half second") << 500;
}

// Each expiry reads the clock just after a whole multiple of the interval, one per multiple,
// and a handler that overran once does not push the later expiries off their multiples.
void TimerTest::alignedExpiriesFollowTheClock()
{
    QFETCH(int, interval);
    // How late an expiry may come after its multiple.
    constexpr qint64 latestMs = 50;
    TTimer timer;
    timer.SetInterval(interval);
    timer.SetAligned(true);
    QList<qint64> instants;
    timer.SetOnTimer([&](TObject *) {
        instants += TClock::Current().toMSecsSinceEpoch();
        if (instants.size() == 1)
            QThread::msleep(interval * 3 / 10);
    });
    QTRY_VERIFY_WITH_TIMEOUT(instants.size() >= 4, 20000);
    QVERIFY(timer.IsRunning());
    for (int expiry = 0; expiry < instants.size(); ++expiry) {
        // Milliseconds since the epoch, so an expiry at 12.003 s gives 3 for an interval of 1000.
        const qint64 pastMultiple = instants[expiry] % interval;
        QVERIFY2(pastMultiple < latestMs,
                 qPrintable(QString("expiry %1 came %2 ms past its multiple").arg(expiry).arg(pastMultiple)));
        // Rules out two expiries for one multiple. Neighbours at most 49 ms late are at least 1000
        // - 49 = 951 ms apart, just above the bound of 950.
        if (expiry > 0)
            QVERIFY(instants[expiry] - instants[expiry - 1] > interval - latestMs);
    }

    timer.SetAligned(false);
    QVERIFY(timer.IsRunning());
}

QTEST_GUILESS_MAIN(TimerTest)
#include "tst_Timer.moc"
