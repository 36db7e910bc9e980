#include "RingController.h"

#include <QtTest>

using namespace std::chrono_literals;

// The ring as a user meets it, on a clock of the test's own: every case is a day of events, each
// with the action the controller must answer.
class tst_RingController : public QObject
{
    Q_OBJECT

private slots:
    void events_data();
    void events();
    void stopsAtFollowsTheLatestNotification();
};

// A day is written as steps "<event>=<action>" apart by blanks. Events: "open<n>@<s>" notification
// n opens s seconds into the day, "answer<n>", "end@<s>" the sound played to its end, "up@<s>" the
// moment StopsAt() named, "set<m>" a ring time of m minutes set. Actions: "play", "stop", "-" for
// none.
void tst_RingController::events_data()
{
    QTest::addColumn<int>("ringMinutes");
    QTest::addColumn<QString>("day");

    // clang-format off
    QTest::newRow("the first notification starts the ring")
        << 5 << "open1@0=play end@7=play end@14=play";
    QTest::newRow("one ring for several")
        << 5 << "open1@0=play open2@0=- open3@2=- end@7=play";
    QTest::newRow("answering the only one stops it")
        << 5 << "open1@0=play answer1=stop end@7=- up@300=-";
    QTest::newRow("rings on until the last is answered")
        << 5 << "open1@0=play open2@1=- answer2=- end@7=play answer1=stop";
    QTest::newRow("an answer twice, or of an unknown one, changes nothing")
        << 5 << "open1@0=play open2@0=- answer1=- answer1=- answer9=- end@7=play answer2=stop answer2=-";
    QTest::newRow("stops at the ring time unanswered")
        << 5 << "open1@0=play end@7=play up@299=- up@300=stop end@301=- answer1=-";
    QTest::newRow("a sound that ends past the ring time is not played again")
        << 5 << "open1@0=play end@301=stop up@301=-";
    QTest::newRow("an hour of ring time")
        << 60 << "open1@0=play end@3599=play up@3600=stop";
    QTest::newRow("a later notification rings for its whole ring time")
        << 5 << "open1@0=play open2@200=- up@300=- end@499=play up@500=stop";
    QTest::newRow("a notification after a stopped ring starts a new one")
        << 5 << "open1@0=play up@300=stop open2@400=play end@407=play answer2=- answer1=stop";
    QTest::newRow("ring time zero plays once")
        << 0 << "open1@0=play up@0=- up@5=- end@7=stop answer1=-";
    QTest::newRow("ring time zero, answered while playing")
        << 0 << "open1@0=play answer1=stop end@7=-";
    QTest::newRow("ring time zero, one sound for several")
        << 0 << "open1@0=play open2@3=- end@7=stop open3@60=play";
    QTest::newRow("a ring time set holds from the next notification")
        << 5 << "open1@0=play set0=- end@7=play up@300=stop open2@400=play end@407=stop";
    QTest::newRow("a longer ring time set after a single sound")
        << 0 << "open1@0=play set5=- end@7=stop open2@60=play end@67=play up@360=stop";
    // clang-format on
}

void tst_RingController::events()
{
    QFETCH(int, ringMinutes);
    QFETCH(QString, day);
    TRingController controller{std::chrono::minutes{ringMinutes}};
    const TRingController::TTime morning{};
    const QRegularExpression step(R"(^(open|answer|end|up|set)(\d*)(?:@(\d+))?=(play|stop|-)$)");
    for (const QString &text : day.split(' ')) {
        const QRegularExpressionMatch match = step.match(text);
        QVERIFY2(match.hasMatch(), qPrintable(text));
        const QString event = match.captured(1);
        const int number = match.captured(2).toInt();
        const TRingController::TTime now = morning + std::chrono::seconds{match.captured(3).toInt()};
        TRingController::TAction action = TRingController::TAction::None;
        if (event == "open")
            action = controller.Opened(number, now);
        else if (event == "answer")
            action = controller.Answered(number);
        else if (event == "end")
            action = controller.SoundEnded(now);
        else if (event == "set")
            controller.SetRingTime(std::chrono::minutes{number});
        else
            action = controller.TimeUp(now);
        const QString expected = match.captured(4);
        const TRingController::TAction wanted = expected == "play"   ? TRingController::TAction::Play
                                                : expected == "stop" ? TRingController::TAction::Stop
                                                                     : TRingController::TAction::None;
        QVERIFY2(action == wanted, qPrintable(text));
        if (wanted != TRingController::TAction::None)
            QCOMPARE(controller.Ringing(), wanted == TRingController::TAction::Play);
    }
}

// The caller sets its one timer by StopsAt(): none while silent or for a single sound.
void tst_RingController::stopsAtFollowsTheLatestNotification()
{
    const TRingController::TTime morning{};
    TRingController controller{5min};
    QVERIFY(!controller.StopsAt());
    controller.Opened(1, morning);
    QCOMPARE(controller.StopsAt(), morning + 5min);
    controller.Opened(2, morning + 90s);
    QCOMPARE(controller.StopsAt(), morning + 6min + 30s);
    controller.Answered(1);
    controller.Answered(2);
    QVERIFY(!controller.StopsAt());

    TRingController once{0min};
    once.Opened(1, morning);
    QVERIFY(once.Ringing());
    QVERIFY(!once.StopsAt());
}

QTEST_GUILESS_MAIN(tst_RingController)
#include "tst_ringcontroller.moc"
