#include "RiseCurve.h"

#include <QtTest>

using namespace std::chrono_literals;

// How a ring rises: at once without a rise time; else from 36 dB below, never a step of more
// than 3 dB, at the set volume once the rise time has passed; and the percent of sound panels on
// PulseAudio's cubic scale.
class tst_RiseCurve : public QObject
{
    Q_OBJECT

private slots:
    void noRiseIsAtOnce();
    void rises_data();
    void rises();
    void volumeScale_data();
    void volumeScale();
};

void tst_RiseCurve::noRiseIsAtOnce()
{
    const TRiseCurve curve(0s);
    QCOMPARE(curve.LevelDb(0ms), 0.0);
    QCOMPARE(curve.LevelDb(5000ms), 0.0);
    QCOMPARE(curve.Step(), 0ms);
}

void tst_RiseCurve::rises_data()
{
    QTest::addColumn<int>("seconds");
    QTest::newRow("shortest") << 1;
    QTest::newRow("a few seconds") << 3;
    QTest::newRow("twenty") << 20;
    QTest::newRow("longest") << TRiseCurve::MostSeconds;
}

void tst_RiseCurve::rises()
{
    QFETCH(int, seconds);
    const TRiseCurve curve{std::chrono::seconds(seconds)};
    QVERIFY(curve.LevelDb(0ms) <= -30.0);
    QVERIFY(curve.Step() > 0ms);
    QVERIFY(curve.Risen() <= std::chrono::seconds(seconds));
    QCOMPARE(curve.LevelDb(std::chrono::seconds(seconds)), 0.0);
    QCOMPARE(curve.LevelDb(std::chrono::seconds(seconds + 60)), 0.0);
    double before = curve.LevelDb(0ms);
    for (auto at = 10ms; at <= std::chrono::seconds(seconds); at += 10ms) {
        const double level = curve.LevelDb(at);
        QVERIFY2(level >= before && level - before <= TRiseCurve::MostStepDb + 1e-9,
                 qPrintable(QString("%1 dB after %2 dB at %3 ms").arg(level).arg(before).arg(at.count())));
        before = level;
    }
    // Halfway in time is halfway in decibels, as loudness is heard.
    QVERIFY(qAbs(curve.LevelDb(std::chrono::milliseconds(std::chrono::seconds(seconds)) / 2) -
                 TRiseCurve::StartDb / 2) <= TRiseCurve::MostStepDb);
}

void tst_RiseCurve::volumeScale_data()
{
    QTest::addColumn<double>("percent");
    QTest::addColumn<double>("dB");
    QTest::newRow("full") << 100.0 << 0.0;
    QTest::newRow("half") << 50.0 << -18.06;
    QTest::newRow("a tenth") << 10.0 << -60.0;
    QTest::newRow("least") << 1.0 << -120.0;
}

void tst_RiseCurve::volumeScale()
{
    QFETCH(double, percent);
    QFETCH(double, dB);
    QVERIFY(qAbs(TRiseCurve::VolumeDb(percent) - dB) < 0.01);
}

QTEST_GUILESS_MAIN(tst_RiseCurve)
#include "tst_risecurve.moc"
