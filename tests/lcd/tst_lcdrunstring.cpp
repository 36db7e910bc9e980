/*
 * Drives a text that scrolls through a dot display, one column per tick, and checks its positions,
 * its end and its effect on the clock. A run starts in SetSlot at position minus the display width
 * and takes RunEnd - 1 plus that width in ticks until the display is blank again. Then the run
 * timer stops, OnFinish is raised and the clock timer takes over. Each test gets a fresh display
 * of 60 columns and a frozen time from init, and counts the ends in m_finished.
 */
#include "Clock.h"
#include "DotArt.h"
#include "Qor_LCD.h"
#include "Qor_LCDGlyphs.h"

#include <QTest>

// The running string: start, steps, end and OnFinish, pausing, its speed, and how it takes turns
// with the clock. Steps are driven through the timer's Tick.
class TestLcdRunString : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup() { TClock::UseSystemClock(); }
    void oneCharacterRunsThroughTheDisplay();
    void runEndsOnce();
    void endSwitchesTheClockOn();
    void emptySlotKeepsTheRun();
    void speedAppliesFromTheNextStart();
    void pauseAndResume();
    void timerWithoutRunFreezesTheDisplay();
    void newSlotStartsOver();
    void longTextsStayBounded_data();
    void longTextsStayBounded();

private:
    std::unique_ptr<TQor_LCD> m_lcd;
    int m_finished = 0;
};

namespace {

// Steps until the run ends (or gives up far beyond any run); the number of steps taken.
int runToEnd(TQor_LCD &lcd)
{
    int steps = 0;
    // The run timer switches itself off at the end of a run, which ends the loop. If it did not,
    // the limit would return 100000 and the step counts compared by the callers would fail.
    while (lcd.RunTimer().Enabled() && steps < 100000) {
        lcd.RunTimer().Tick();
        ++steps;
    }
    return steps;
}

} // namespace

void TestLcdRunString::init()
{
    TClock::SetNow(QDateTime(QDate(2026, 6, 13), QTime(9, 5)));
    m_lcd = std::make_unique<TQor_LCD>();
    m_lcd->SetPointsX(60);
    m_finished = 0;
    m_lcd->OnFinish = [this](TObject *sender) {
        // A failed QCOMPARE returns from this handler only, so m_finished is then not raised
        // either.
        QCOMPARE(sender, m_lcd.get());
        // Raised after the last, blank frame was drawn.
        QCOMPARE(DotArt(*m_lcd), Blank(60));
        ++m_finished;
    };
}

void TestLcdRunString::oneCharacterRunsThroughTheDisplay()
{
    TQor_LCD &lcd = *m_lcd;
    const QStringList zero = GlyphArt(BuiltInGlyph('0'));
    lcd.SetSlot("0");
    // '0' takes 4 columns and a gap, 5 in all, and RunEnd is one more.
    QCOMPARE(lcd.RunEnd(), 6);
    QCOMPARE(lcd.RunPos(), -60);
    QCOMPARE(lcd.RunTimer().Interval(), 20);
    QVERIFY(lcd.RunTimer().IsRunning());
    QCOMPARE(DotArt(lcd), Blank(60));
    lcd.RunTimer().Tick();
    // After one tick the position is -59 and the glyph's first column appears at the right edge.
    QCOMPARE(DotArt(lcd, 59), Columns(zero, 0, 1));
    for (int step = 1; step < 60; ++step)
        lcd.RunTimer().Tick();
    // After 60 ticks the position is 0 and the glyph stands at the left edge.
    QCOMPARE(DotArt(lcd, 0, 4), zero);
    QCOMPARE(DotArt(lcd, 4), Blank(56));
    QCOMPARE(m_finished, 0);
    QCOMPARE(lcd.Slot(), "0");
    // Five ticks remain, RunEnd - 1, to move the four dots and the gap out on the left.
    QCOMPARE(runToEnd(lcd) + 60, lcd.RunEnd() - 1 + 60);
    QCOMPARE(m_finished, 1);
}

void TestLcdRunString::runEndsOnce()
{
    TQor_LCD &lcd = *m_lcd;
    lcd.SetSlot("A");
    QCOMPARE(runToEnd(lcd), lcd.RunEnd() - 1 + 60);
    QCOMPARE(m_finished, 1);
    QCOMPARE(lcd.Slot(), "");
    // Steps after the end draw nothing and raise nothing.
    lcd.SetSimpleString("8");
    const QStringList shown = DotArt(lcd);
    lcd.RunTimer().Tick();
    QCOMPARE(DotArt(lcd), shown);
    QCOMPARE(m_finished, 1);
}

void TestLcdRunString::endSwitchesTheClockOn()
{
    TQor_LCD &lcd = *m_lcd;
    lcd.SetSimpleString(" 09:05*13Sa");
    lcd.SetSlot("run");
    runToEnd(lcd);
    QVERIFY(lcd.ClockTimer().IsRunning());
    // The clock's timer runs after the end although ClockEnabled was never set and still reads
    // false.
    QVERIFY(!lcd.ClockEnabled());
    QVERIFY(!lcd.RunStringTimerEnabled());
    QVERIFY(!lcd.RunTimer().Enabled());
    // The run never touched the fixed text; the display stays blank until the clock's tick.
    QCOMPARE(lcd.SimpleString(), " 09:05*13Sa");
    QCOMPARE(DotArt(lcd), Blank(60));
    lcd.ClockTimer().Tick();
    QCOMPARE(lcd.SimpleString(), " 09  05*13\xD1\xE1");
}

void TestLcdRunString::emptySlotKeepsTheRun()
{
    TQor_LCD &lcd = *m_lcd;
    lcd.SetSlot("12");
    lcd.RunTimer().Tick();
    lcd.SetSlot("");
    QCOMPARE(lcd.RunPos(), -59);
    QVERIFY(lcd.RunTimer().Enabled());
    // One of the ticks was already spent before the empty text was set, hence the extra - 1.
    QCOMPARE(runToEnd(lcd), lcd.RunEnd() - 1 + 60 - 1);
    QCOMPARE(m_finished, 1);
}

void TestLcdRunString::speedAppliesFromTheNextStart()
{
    TQor_LCD &lcd = *m_lcd;
    QCOMPARE(lcd.RunStringSpeed(), 100u);
    lcd.SetRunStringSpeed(50);
    // The interval follows the setting at once. SetSlot then puts it to 20 ms, and a speed set
    // during the run holds again from that moment.
    QCOMPARE(lcd.RunTimer().Interval(), 50);
    lcd.SetSlot("speed");
    QCOMPARE(lcd.RunTimer().Interval(), 20);
    lcd.SetRunStringSpeed(35);
    QCOMPARE(lcd.RunTimer().Interval(), 35);
    QCOMPARE(lcd.RunStringSpeed(), 35u);
}

void TestLcdRunString::pauseAndResume()
{
    TQor_LCD &lcd = *m_lcd;
    lcd.SetSlot("pause");
    for (int step = 0; step < 30; ++step)
        lcd.RunTimer().Tick();
    lcd.SetRunStringTimerEnabled(false);
    QVERIFY(!lcd.RunTimer().IsRunning());
    const QStringList frozen = DotArt(lcd);
    // Paused, the clock may draw again; resuming goes on from the same position.
    lcd.SetClockEnabled(true);
    lcd.ClockTimer().Tick();
    QVERIFY(DotArt(lcd) != frozen);
    lcd.SetRunStringTimerEnabled(true);
    QVERIFY(lcd.RunStringTimerEnabled());
    // Thirty ticks from -60 lead to -30. The pause and the clock's drawing in between leave the
    // position alone, so 30 ticks plus RunEnd - 1 remain.
    QCOMPARE(lcd.RunPos(), -30);
    QCOMPARE(runToEnd(lcd), lcd.RunEnd() - 1 + 30);
    QCOMPARE(m_finished, 1);
    // The setting was switched on explicitly here and stays true after the end, although the timer
    // itself has stopped. After a run started by SetSlot alone it reads false.
    QVERIFY(lcd.RunStringTimerEnabled());
}

void TestLcdRunString::timerWithoutRunFreezesTheDisplay()
{
    TQor_LCD &lcd = *m_lcd;
    lcd.SetClockEnabled(true);
    lcd.ClockTimer().Tick();
    const std::string text = lcd.SimpleString();
    lcd.SetRunStringTimerEnabled(true);
    lcd.RunTimer().Tick();
    lcd.ClockTimer().Tick();
    // A clock tick that took effect would have turned the two spaces into the colon, so the equal
    // text shows it was ignored while the run timer is on.
    QCOMPARE(lcd.SimpleString(), text);
    QCOMPARE(m_finished, 0);
}

void TestLcdRunString::newSlotStartsOver()
{
    TQor_LCD &lcd = *m_lcd;
    lcd.SetSlot("first");
    for (int step = 0; step < 40; ++step)
        lcd.RunTimer().Tick();
    lcd.SetSlot("0");
    QCOMPARE(lcd.RunPos(), -60);
    QCOMPARE(lcd.RunEnd(), 6);
    QCOMPARE(DotArt(lcd), Blank(60));
    QCOMPARE(runToEnd(lcd), 65);
    // The abandoned first run raises no OnFinish; only the second one counts.
    QCOMPARE(m_finished, 1);
}

void TestLcdRunString::longTextsStayBounded_data()
{
    QTest::addColumn<int>("pointsX");
    QTest::addColumn<int>("length");
    QTest::newRow("wide display") << 600 << 10;
    // Each '8' takes 5 columns with its gap, so 3000 of them would need 15,000.
    QTest::newRow("text past the matrix") << 60 << 3000;
    QTest::newRow("both") << 700 << 3000;
}

void TestLcdRunString::longTextsStayBounded()
{
    QFETCH(int, pointsX);
    QFETCH(int, length);
    TQor_LCD lcd;
    lcd.SetPointsX(pointsX);
    int finished = 0;
    lcd.OnFinish = [&finished](TObject *) { ++finished; };
    lcd.SetSlot(std::string(static_cast<std::size_t>(length), '8'));
    // Text that does not fit is cut at the last column that can be laid, and the run still ends by
    // the usual count of steps.
    QVERIFY(lcd.RunEnd() <= TQor_LCD::TTextMatrix::LastLaidColumn + 1);
    QCOMPARE(runToEnd(lcd), lcd.RunEnd() - 1 + pointsX);
    QCOMPARE(finished, 1);
    QCOMPARE(DotArt(lcd), Blank(pointsX));
}

QTEST_MAIN(TestLcdRunString)
#include "tst_lcdrunstring.moc"
