#include "DueTimer.h"
#include "WakeInput.h"
#include "WakeTimerFd.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QtTest>
#include <ctime>
#include <linux/capability.h>
#include <optional>
#include <sys/prctl.h>
#include <unistd.h>

Q_DECLARE_METATYPE(TWakeInput::TOrder::TKind)

namespace {

constexpr std::int64_t now = 1800000000;

// The helper, started over pipes.
class THelperRun
{
public:
    explicit THelperRun(bool withoutWakeAlarm = false)
    {
        // The child gives up CAP_WAKE_ALARM before it starts the helper: as root from the bounding
        // set, which the start would fill from; otherwise from the ambient set.
        if (withoutWakeAlarm)
            Process.setChildProcessModifier([] {
                prctl(PR_CAP_AMBIENT, PR_CAP_AMBIENT_LOWER, CAP_WAKE_ALARM, 0, 0);
                prctl(PR_CAPBSET_DROP, CAP_WAKE_ALARM, 0, 0, 0);
            });
        Process.setReadChannel(QProcess::StandardError);
        Process.start(VESKCLOCK_WAKE_HELPER, {});
    }

    void Write(const QByteArray &bytes) { Process.write(bytes); }

    // Waits for the helper to refuse one more line; what it says.
    QByteArray NextRefusal()
    {
        while (!Process.canReadLine())
            if (!Process.waitForReadyRead(3000))
                return {};
        return Process.readLine();
    }

    QProcess Process;
};

QByteArray line(std::int64_t moment)
{
    return QByteArray::number(qint64(moment)) + '\n';
}

} // namespace

// The wake helper takes the next wake moment a line at a time and arms the wake timer for the
// latest good one; anything else is refused and changes nothing, and the end of its input ends it.
class tst_WakeHelper : public QObject
{
    Q_OBJECT

private slots:
    void input_data();
    void input();
    void lineInChunks();
    void overlongLineIsRefusedOnce();
    void helperArmsTheLatestGoodMoment();
    void helperEndsWhenItsInputCloses();
    void helperWithoutTheCapabilitySaysSo();
};

void tst_WakeHelper::input_data()
{
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<TWakeInput::TOrder::TKind>("kind");
    QTest::addColumn<qint64>("moment");

    using K = TWakeInput::TOrder::TKind;
    // clang-format off
    QTest::newRow("a moment to come") << line(now + 3600) << K::Arm << qint64(now + 3600);
    QTest::newRow("the next second") << line(now + 1) << K::Arm << qint64(now + 1);
    QTest::newRow("leading zeros") << QByteArray("0001800000060\n") << K::Arm << qint64(now + 60);
    QTest::newRow("the latest moment") << line(TWakeInput::LatestMoment) << K::Arm << qint64(TWakeInput::LatestMoment);
    QTest::newRow("zero takes it back") << QByteArray("0\n") << K::Disarm << qint64(0);
    QTest::newRow("now") << line(now) << K::Refuse << qint64(0);
    QTest::newRow("an hour ago") << line(now - 3600) << K::Refuse << qint64(0);
    QTest::newRow("after 9999") << line(TWakeInput::LatestMoment + 1) << K::Refuse << qint64(0);
    QTest::newRow("beyond 64 bits") << QByteArray("99999999999999999999\n") << K::Refuse << qint64(0);
    QTest::newRow("empty line") << QByteArray("\n") << K::Refuse << qint64(0);
    QTest::newRow("words") << QByteArray("tea at seven\n") << K::Refuse << qint64(0);
    QTest::newRow("minus") << QByteArray("-1800003600\n") << K::Refuse << qint64(0);
    QTest::newRow("plus") << QByteArray("+1800003600\n") << K::Refuse << qint64(0);
    QTest::newRow("blank after") << QByteArray("1800003600 \n") << K::Refuse << qint64(0);
    QTest::newRow("carriage return") << QByteArray("1800003600\r\n") << K::Refuse << qint64(0);
    QTest::newRow("a fraction") << QByteArray("1800003600.5\n") << K::Refuse << qint64(0);
    QTest::newRow("a zero byte") << QByteArray("1800\0003600\n", 10) << K::Refuse << qint64(0);
    // clang-format on
}

void tst_WakeHelper::input()
{
    QFETCH(QByteArray, line);
    TWakeInput input;
    const std::vector<TWakeInput::TOrder> orders = input.Feed(line.toStdString(), now);
    QCOMPARE(orders.size(), std::size_t(1));
    QTEST(orders[0].Kind, "kind");
    QTEST(qint64(orders[0].Moment), "moment");
    QCOMPARE(orders[0].Reason.empty(), orders[0].Kind != TWakeInput::TOrder::TKind::Refuse);
}

// A pipe may give a line in pieces, or several at once.
void tst_WakeHelper::lineInChunks()
{
    TWakeInput input;
    QVERIFY(input.Feed("18000", now).empty());
    QVERIFY(input.Feed("03600", now).empty());
    const std::vector<TWakeInput::TOrder> orders = input.Feed("\n1800007200\nx\n18", now);
    QCOMPARE(orders.size(), std::size_t(3));
    QCOMPARE(orders[0].Moment, now + 3600);
    QCOMPARE(orders[1].Moment, now + 7200);
    QCOMPARE(orders[2].Kind, TWakeInput::TOrder::TKind::Refuse);
    QCOMPARE(input.Feed("00000060\n", now)[0].Moment, now + 60);
}

// However long, a line is held no longer than the limit and refused once at its end.
void tst_WakeHelper::overlongLineIsRefusedOnce()
{
    TWakeInput input;
    for (int chunk = 0; chunk < 100; ++chunk)
        QVERIFY(input.Feed(std::string(4096, '1'), now).empty());
    std::vector<TWakeInput::TOrder> orders = input.Feed("\n", now);
    QCOMPARE(orders.size(), std::size_t(1));
    QCOMPARE(orders[0].Kind, TWakeInput::TOrder::TKind::Refuse);
    QVERIFY(orders[0].Reason.find("longer") != std::string::npos);
    // The next line is read afresh; one of exactly the limit is not too long.
    orders = input.Feed(std::string(TWakeInput::MaxLineBytes - 10, '0') + "1800000060\n", now);
    QCOMPARE(orders[0].Moment, now + 60);
}

void tst_WakeHelper::helperArmsTheLatestGoodMoment()
{
    if (TDueTimer::ProbeWake() != TDueTimer::TWakeAccess::Allowed)
        QSKIP("this process may not arm wake timers, nor may the helper it starts");
    THelperRun helper;
    QVERIFY(helper.Process.waitForStarted());
    QTRY_VERIFY(armedIn(helper.Process.processId()).has_value());
    if (*armedIn(helper.Process.processId()) != 0)
        QFAIL("the wake timer is armed before any moment came");

    const std::int64_t realNow = std::time(nullptr);
    helper.Write(line(realNow + 3600));
    QTRY_VERIFY(qAbs(armedIn(helper.Process.processId()).value_or(0) - 3600) <= 5);
    helper.Write(line(realNow + 7200));
    QTRY_VERIFY(qAbs(armedIn(helper.Process.processId()).value_or(0) - 7200) <= 5);

    const QList<QByteArray> bad = {line(realNow - 10), "garbage\n", QByteArray(5000, '7') + '\n', "\n"};
    for (const QByteArray &input : bad) {
        helper.Write(input);
        const QByteArray refusal = helper.NextRefusal();
        QVERIFY2(refusal.startsWith("veskclock-wake: refused "), refusal.constData());
    }
    QVERIFY(qAbs(armedIn(helper.Process.processId()).value_or(0) - 7200) <= 5);

    helper.Write("0\n");
    QTRY_COMPARE(armedIn(helper.Process.processId()).value_or(-1), 0);
    helper.Process.closeWriteChannel();
    QVERIFY(helper.Process.waitForFinished(3000));
    QCOMPARE(helper.Process.exitStatus(), QProcess::NormalExit);
    QCOMPARE(helper.Process.exitCode(), 0);
}

// With nothing said, and with half a line: the end of input ends it at once, never a spin.
void tst_WakeHelper::helperEndsWhenItsInputCloses()
{
    for (const QByteArray &last : {QByteArray(), QByteArray("18000")}) {
        THelperRun helper;
        QVERIFY(helper.Process.waitForStarted());
        helper.Write(last);
        helper.Process.closeWriteChannel();
        QVERIFY(helper.Process.waitForFinished(3000));
        QCOMPARE(helper.Process.exitCode(), 0);
        QCOMPARE(helper.Process.readAllStandardError(), QByteArray());
    }
}

void tst_WakeHelper::helperWithoutTheCapabilitySaysSo()
{
    THelperRun helper(true);
    QVERIFY(helper.Process.waitForFinished(3000));
    QCOMPARE(helper.Process.exitStatus(), QProcess::NormalExit);
    QCOMPARE(helper.Process.exitCode(), 1);
    const QByteArray said = helper.Process.readAllStandardError();
    QCOMPARE(said.count('\n'), 1);
    QVERIFY2(said.startsWith("veskclock-wake: cannot create a wake timer: ") &&
                 said.contains("cap_wake_alarm"),
             said.constData());
}

QTEST_GUILESS_MAIN(tst_WakeHelper)
#include "tst_wakehelper.moc"
