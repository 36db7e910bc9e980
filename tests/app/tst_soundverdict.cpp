/*
 * Checks TSoundVerdict::Judge against a table of cases. Qt Test pairs judge_data with judge by
 * name and calls judge once for each row. A row gives the program's sound setting, its sound
 * problem and a made-up TSoundServerState, so the test asks no real sound server. It expects back
 * whether the alarm is heard and a part of the named cause.
 */
#include "SoundVerdict.h"

#include <QtTest>

Q_DECLARE_METATYPE(TSoundServerState)

// Whether an alarm will be heard, over the states a sound server can be in: each cause named,
// the program's own settings first, and a quiet but audible output or stream still heard.
class tst_SoundVerdict : public QObject
{
    Q_OBJECT

private slots:
    void judge_data();
    void judge();
};

void tst_SoundVerdict::judge_data()
{
    QTest::addColumn<bool>("soundOn");
    QTest::addColumn<QString>("soundProblem");
    QTest::addColumn<TSoundServerState>("server");
    QTest::addColumn<bool>("heard");
    QTest::addColumn<QString>("cause"); // a part of it

    const TSoundServerState fine{.Output = "Speakers", .OutputPercent = 60};
    using TStream = TSoundServerState::TStream;
    // The lambda holds its own copy of fine and changes a further copy, so a row differs from the
    // good state only in what it names and no row affects another.
    const auto with = [fine](auto change) {
        TSoundServerState state = fine;
        change(state);
        return state;
    };
    // clang-format off
    QTest::newRow("all well") << true << "" << fine << true << "";
    QTest::newRow("alarm stream kept at half") << true << "" << with([](auto &s) { s.AlarmStream = TStream{50, false}; }) << true << "";
    QTest::newRow("output at 10 %") << true << "" << with([](auto &s) { s.OutputPercent = 10; }) << true << "";
    QTest::newRow("Sound=false") << false << "" << fine << false << "Sound=false";
    QTest::newRow("sound file missing") << true << "the sound file /a.wav is missing" << fine << false << "/a.wav is missing";
    QTest::newRow("no sound server") << true << "" << TSoundServerState{.Problem = "no sound server (Connection refused)"} << false << "no sound server";
    QTest::newRow("output muted") << true << "" << with([](auto &s) { s.OutputMuted = true; }) << false << "Speakers is muted";
    // The shown percentage is cut, not rounded: 9.6 gives 9 %. Rounded it would read 10 %, the
    // level that another row takes as heard.
    QTest::newRow("output below 10 %") << true << "" << with([](auto &s) { s.OutputPercent = 9.6; }) << false << "Speakers is at 9 %";
    QTest::newRow("alarm stream muted") << true << "" << with([](auto &s) { s.AlarmStream = TStream{80, true}; }) << false << "alarm stream is muted";
    QTest::newRow("alarm stream at 0") << true << "" << with([](auto &s) { s.AlarmStream = TStream{0, false}; }) << false << "alarm stream is at 0";
    QTest::newRow("off comes before a server missing") << false << "" << TSoundServerState{.Problem = "no sound server"} << false << "Sound=false";
    // Output and stream are both silent here, and the cause has to name the output.
    QTest::newRow("muted output before a muted stream") << true << "" << with([](auto &s) { s.OutputMuted = true; s.AlarmStream = TStream{0, true}; }) << false << "Speakers is muted";
    // clang-format on
}

void tst_SoundVerdict::judge()
{
    QFETCH(bool, soundOn);
    QFETCH(QString, soundProblem);
    QFETCH(TSoundServerState, server);
    QFETCH(bool, heard);
    QFETCH(QString, cause);
    const TSoundVerdict verdict = TSoundVerdict::Judge(soundOn, soundProblem.toStdString(), server);
    QCOMPARE(verdict.Heard, heard);
    QVERIFY2(QString::fromStdString(verdict.Cause).contains(cause), verdict.Cause.c_str());
    // Warning is empty exactly when the alarm is heard; an unheard one also needs some Help text.
    QCOMPARE(verdict.Warning().empty(), heard);
    if (!heard)
        QVERIFY(!verdict.Help.empty());
}

QTEST_GUILESS_MAIN(tst_SoundVerdict)
#include "tst_soundverdict.moc"
