/*
 * Checks the clock of a dot display, from the formatting of a given moment up to the screen area
 * that a tick repaints. The time is frozen with TClock::SetNow and the clock timer is ticked by
 * hand, so nothing here waits for a real second. Results are read back in three ways: as
 * SimpleString, as dots through DotArt or the buffer image, and as recorded paint regions. The set
 * time outlives the display that used it, so cleanup returns to the system clock after each test.
 */
#include "Clock.h"
#include "DotArt.h"
#include "Qor_LCD.h"

#include <QPaintEvent>
#include <QTest>

// The clock source of the display: its text for given moments, the blinking separator, the
// timer and how the clock gives way to a running string. Time comes from the settable clock.
class TestLcdClock : public QObject
{
    Q_OBJECT
private slots:
    void cleanup() { TClock::UseSystemClock(); }
    void clockText_data();
    void clockText();
    void separatorBlinksFromTwoSpaces();
    void tickFollowsTheClock();
    void updateClockDrawsAtOnce();
    void clockEnabledSwitchesTheTimer();
    void tickWithClockOffDropsTheText();
    void runningStringSilencesTheClock();
    void tickRepaintsOnlyWhatChanged();
};

namespace {

// Saturday, 13 June 2026, 09:05.
const QDateTime saturdayMorning(QDate(2026, 6, 13), QTime(9, 5, 42));

// One call stands for one second of the running clock: it delivers a tick by hand and returns the
// text that the tick left behind.
std::string ticked(TQor_LCD &lcd)
{
    lcd.ClockTimer().Tick();
    return lcd.SimpleString();
}

} // namespace

void TestLcdClock::clockText_data()
{
    QTest::addColumn<QDateTime>("moment");
    QTest::addColumn<bool>("blink");
    QTest::addColumn<bool>("english");
    QTest::addColumn<QByteArray>("text");
    QTest::newRow("colon, English") << saturdayMorning << true << true << QByteArray(" 09:05*13Sa");
    QTest::newRow("two spaces, English") << saturdayMorning << false << true << QByteArray(" 09  05*13Sa");
    QTest::newRow("colon, Russian") << saturdayMorning << true << false << QByteArray(" 09:05*13\xD1\xE1");
    QTest::newRow("midnight on the 1st")
        << QDateTime(QDate(2026, 2, 1), QTime(0, 0)) << true << true << QByteArray(" 00:00*01Su");
    QTest::newRow("last minute of the day")
        << QDateTime(QDate(2026, 12, 31), QTime(23, 59, 59)) << false << true << QByteArray(" 23  59*31Th");
    const QByteArray english[] = {"Su", "Mo", "Tu", "We", "Th", "Fr", "Sa"};
    // The Russian names are single bytes in code page 1251, two per weekday, in the same
    // Sunday-first order as the English ones. The loop relies on that order, because index 0 is
    // paired with Sunday the 7th.
    const QByteArray russian[] = {"\xC2\xF1", "\xCF\xED", "\xC2\xF2", "\xD1\xF0",
                                  "\xD7\xF2", "\xCF\xF2", "\xD1\xE1"};
    for (int day = 0; day < 7; ++day) {
        // 7 June 2026 is a Sunday.
        const QDateTime moment(QDate(2026, 6, 7 + day), QTime(12, 30));
        // The day of the month takes two digits, so 7 becomes "07" while 13 stays as it is.
        const QByteArray date = QByteArray::number(7 + day).rightJustified(2, '0');
        QTest::addRow("English %s", english[day].constData())
            << moment << true << true << " 12:30*" + date + english[day];
        QTest::addRow("Russian day %d", day + 1)
            << moment << true << false << " 12:30*" + date + russian[day];
    }
}

void TestLcdClock::clockText()
{
    QFETCH(QDateTime, moment);
    QFETCH(bool, blink);
    QFETCH(bool, english);
    QFETCH(QByteArray, text);
    QCOMPARE(QByteArray::fromStdString(TQor_LCD::ClockText(TDateTime::FromQDateTime(moment), blink, english)),
             text);
}

void TestLcdClock::separatorBlinksFromTwoSpaces()
{
    TClock::SetNow(saturdayMorning);
    TQor_LCD lcd;
    lcd.SetPointsX(60);
    lcd.SetEnglish(true);
    lcd.SetClockEnabled(true);
    // The first tick after switching on gives the form with two spaces, the second gives the
    // colon, and so on in turn. The frozen time shows that the blink comes from the ticks and not
    // from the seconds.
    QCOMPARE(ticked(lcd), " 09  05*13Sa");
    QCOMPARE(ticked(lcd), " 09:05*13Sa");
    QCOMPARE(ticked(lcd), " 09  05*13Sa");
    // Both forms take the same columns: the separator's place is all that changes.
    const QStringList withSpaces = DotArt(lcd);
    ticked(lcd);
    const QStringList withColon = DotArt(lcd);
    QCOMPARE(Columns(withColon, 0, 11), Columns(withSpaces, 0, 11));
    QCOMPARE(Columns(withColon, 12, 48), Columns(withSpaces, 12, 48));
    // The separator stands in column 11: the leading space takes 1 column, and '0' and '9' take 4
    // dots plus a gap each, so 1 + 5 + 5 = 11. The colon with its gap is 2 columns wide, as are
    // two spaces.
    QCOMPARE(Columns(withSpaces, 11, 1), Blank(1));
    QCOMPARE(Columns(withColon, 11, 1), QStringList({".", ".", "#", ".", "#", ".", ".", "."}));
}

void TestLcdClock::tickFollowsTheClock()
{
    TQor_LCD lcd;
    lcd.SetClockEnabled(true);
    TClock::SetNow(QDateTime(QDate(2026, 6, 30), QTime(23, 59, 59)));
    QCOMPARE(ticked(lcd), " 23  59*30\xC2\xF2");
    TClock::SetNow(QDateTime(QDate(2026, 7, 1), QTime(0, 0, 0)));
    // Day and weekday change together at midnight, and the colon is simply the second tick's turn.
    // Without SetEnglish the weekday is Russian.
    QCOMPARE(ticked(lcd), " 00:00*01\xD1\xF0");
}

void TestLcdClock::updateClockDrawsAtOnce()
{
    TClock::SetNow(saturdayMorning);
    TQor_LCD lcd;
    lcd.SetPointsX(60);
    lcd.SetEnglish(true);
    lcd.SetClockEnabled(true);
    lcd.UpdateClock();
    // No tick has happened, yet the text is there. The second display, given the same text as a
    // fixed string, shows that the dots were drawn too.
    QCOMPARE(lcd.SimpleString(), " 09  05*13Sa");
    TQor_LCD expected;
    expected.SetPointsX(60);
    expected.SetSimpleString(" 09  05*13Sa");
    QCOMPARE(lcd.Buffer().Image(), expected.Buffer().Image());
}

void TestLcdClock::clockEnabledSwitchesTheTimer()
{
    TQor_LCD lcd;
    QVERIFY(!lcd.ClockTimer().IsRunning());
    lcd.SetClockEnabled(true);
    QVERIFY(lcd.ClockEnabled());
    QVERIFY(lcd.ClockTimer().IsRunning());
    QCOMPARE(lcd.ClockTimer().Interval(), 1000);
    lcd.SetClockEnabled(false);
    QVERIFY(!lcd.ClockTimer().IsRunning());
}

void TestLcdClock::tickWithClockOffDropsTheText()
{
    TClock::SetNow(saturdayMorning);
    TQor_LCD lcd;
    lcd.SetSimpleString("fixed");
    // The handler is called directly, past the timer, as a late tick would arrive after the clock
    // was switched off.
    lcd.ClockTick(&lcd);
    QCOMPARE(lcd.SimpleString(), "fixed");
}

void TestLcdClock::runningStringSilencesTheClock()
{
    TClock::SetNow(saturdayMorning);
    TQor_LCD lcd;
    lcd.SetPointsX(60);
    lcd.SetClockEnabled(true);
    ticked(lcd);
    lcd.SetSlot("run");
    // A run stops the clock's timer but keeps the ClockEnabled setting, so the two must not be
    // taken for the same state.
    QVERIFY(!lcd.ClockTimer().Enabled());
    QVERIFY(lcd.ClockEnabled());
    const QStringList frame = DotArt(lcd);
    // Even a clock tick delivered now leaves the running string's frame alone.
    lcd.SetClockEnabled(true);
    // The text is still the one from the first tick, so the tick during the run changes neither
    // the stored string nor the dots.
    QCOMPARE(ticked(lcd), " 09  05*13\xD1\xE1");
    QCOMPARE(DotArt(lcd), frame);
}

namespace {

// Collects the areas a widget is asked to paint.
class TPaintRecorder : public QObject
{
public:
    QRegion Painted;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            Painted += static_cast<QPaintEvent *>(event)->region();
        // Returning false passes the event on, so the widget still paints itself while its regions
        // are added up.
        return false;
    }
};

} // namespace

// The display runs all day: a tick brings only the dots that changed to the screen.
void TestLcdClock::tickRepaintsOnlyWhatChanged()
{
    TClock::SetNow(saturdayMorning);
    TQor_LCD lcd;
    lcd.SetPointsX(60);
    lcd.SetClockEnabled(true);
    lcd.show();
    QVERIFY(QTest::qWaitForWindowExposed(&lcd));
    // The first tick draws the whole text, so it is painted before the recorder is installed and
    // does not count.
    ticked(lcd);
    QCoreApplication::processEvents();
    TPaintRecorder recorder;
    lcd.installEventFilter(&recorder);

    ticked(lcd);
    QCoreApplication::processEvents();
    const TRect top = TQor_LCD::DotRect(11, 2);
    const TRect bottom = TQor_LCD::DotRect(11, 4);
    // The colon's dots are in rows 2 and 4, and the repainted area is the one rectangle around
    // both, including row 3. QRect built from two points includes its bottom-right corner, while
    // Right and Bottom of a TRect lie one past the end, hence the - 1.
    QCOMPARE(recorder.Painted,
             QRegion(QRect(QPoint(top.Left, top.Top), QPoint(bottom.Right - 1, bottom.Bottom - 1))));

    recorder.Painted = {};
    lcd.SetSimpleString(lcd.SimpleString());
    QCoreApplication::processEvents();
    QVERIFY(recorder.Painted.isEmpty());
}

QTEST_MAIN(TestLcdClock)
#include "tst_lcdclock.moc"
