/*
 * Checks the strip that TQor_LCDBalon creates, as a real window on the primary screen. For each
 * test init builds a fresh strip at a fixed time, and cleanup removes it before the system clock
 * returns. The tests act on the strip with simulated mouse events and direct calls of the return
 * timer's Tick, then read its position, its flags or a grab of its pixels. CornerOf and
 * CursorOutsidePlace need no window and are given screens as plain rectangles.
 */
#include "Application.h"
#include "Clock.h"
#include "DotArt.h"
#include "Form.h"
#include "LCDBalon.h"
#include "Qor_LCD.h"
#include "Qor_LCDBalon.h"

#include <QGuiApplication>
#include <QScreen>
#include <QTest>
#include <vector>

// The clock strip, whose look is its reference picture: its place and kind, the clock from the
// first frame, the arrow picture, dodging the mouse and coming back, and the arrow raising its
// event.
class TestLcdBalon : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void placeAndKind();
    void clockShownFromTheFirstFrame();
    void arrowPicture();
    void dodgesTheMouseAndComesBack();
    void cursorOutsidePlace_data();
    void cursorOutsidePlace();
    void cornerFollowsTheScreen();
    void clickOnArrowRaisesArrowClick();
    void clickOnClockDoesNothing();
    void comesBackWhenMinimised();
    void createdOnce();

private:
    std::unique_ptr<TQor_LCDBalon> m_component;
    // Points to the strip that m_component hands out, and is valid only between init and cleanup.
    TLCDBalon *m_balon = nullptr;
    TBitmap m_arrow;
};

namespace {

TRect screenArea()
{
    const QRect area = QGuiApplication::primaryScreen()->geometry();
    // Adding the width and height gives exclusive bounds, so Right - 181 is exactly the left edge
    // of a strip that touches the screen's right side.
    return {area.left(), area.top(), area.left() + area.width(), area.top() + area.height()};
}

} // namespace

void TestLcdBalon::init()
{
    // Set ahead of CreateBalon, because the first frame must already show 09:05 on Saturday the
    // 13th.
    TClock::SetNow(QDateTime(QDate(2026, 6, 13), QTime(9, 5)));
    TQor_LCDBalon::DrawArrow(m_arrow);
    m_component = std::make_unique<TQor_LCDBalon>(nullptr);
    m_component->CreateBalon(m_arrow);
    m_balon = m_component->Balon();
    QVERIFY(m_balon);
    // The tests send mouse events and read the window's geometry, so they start only once the
    // window is on screen.
    QVERIFY(QTest::qWaitForWindowExposed(m_balon));
}

void TestLcdBalon::cleanup()
{
    // Resetting here gives the next test a new strip at its home position, whatever this test did
    // to it.
    m_component.reset();
    TClock::UseSystemClock();
}

void TestLcdBalon::placeAndKind()
{
    const TRect screen = screenArea();
    QCOMPARE(m_balon->geometry(), QRect(screen.Right - 181, screen.Top, 181, 25));
    QVERIFY(m_balon->isVisible());
    const Qt::WindowFlags flags = m_balon->windowFlags();
    QVERIFY(flags.testFlag(Qt::WindowStaysOnTopHint));
    QVERIFY(flags.testFlag(Qt::WindowDoesNotAcceptFocus));
    QVERIFY(flags.testFlag(Qt::FramelessWindowHint));
    QVERIFY(m_balon->testAttribute(Qt::WA_ShowWithoutActivating));

    QVERIFY(m_balon->LCD()->ClockTimer().IsRunning());
    // The return timer runs from the start, not only after a dodge, with an interval of one
    // second.
    QVERIFY(m_balon->ReturnTimer()->IsRunning());
    QCOMPARE(m_balon->ReturnTimer()->Interval(), 1000);
}

void TestLcdBalon::clockShownFromTheFirstFrame()
{
    TQor_LCD *lcd = m_balon->LCD();
    QCOMPARE(lcd->SimpleString(), " 09  05*13Sa");
    TQor_LCD expected;
    expected.SetPointsX(60);
    expected.SetColorNonActive(clGreen);
    expected.SetColorActive(clLime);
    expected.SetSimpleString(" 09  05*13Sa");
    const QImage shown = m_balon->grab().toImage().convertToFormat(QImage::Format_RGB32);
    // Position 12 in the strip is position 0 in the display. The strip has 181 - 12 = 169 columns
    // for the clock, so the rest of the 181 pixel wide expected image is left out.
    QCOMPARE(shown.copy(12, 0, 169, 25), expected.Buffer().Image().copy(0, 0, 169, 25));
    // The picture is 13 pixels wide, but its last column lies under the clock and is not compared.
    QCOMPARE(shown.copy(0, 0, 12, 25), m_arrow.Image().copy(0, 0, 12, 25));
}

void TestLcdBalon::arrowPicture()
{
    QCOMPARE(m_arrow.Image().size(), QSize(13, 25));
    QStringList rows;
    for (int row = 0; row < 8; ++row) {
        QString line;
        for (int column = 0; column < 4; ++column) {
            const TRect dot = TQor_LCD::DotRect(column, row);
            const TColor color = PixelOf(m_arrow, dot.Left, dot.Top);
            // The unlit colour is tested first; any pure green of at least 189 then passes as lit,
            // and anything else becomes '?' and fails the comparison.
            line += color == clGreen                                                   ? QLatin1Char('.')
                    : RedOf(color) == 0 && BlueOf(color) == 0 && GreenOf(color) >= 189 ? QLatin1Char('#')
                                                                                       : QLatin1Char('?');
        }
        rows += line;
    }
    QCOMPARE(rows, QStringList({"....", "..#.", ".##.", "###.", ".##.", "..#.", "....", "...."}));
    QCOMPARE(PixelOf(m_arrow, 0, 0), clBlack);
    // A gap pixel between the first and second dot columns, which must stay background.
    QCOMPARE(PixelOf(m_arrow, 3, 4), clBlack);
    QCOMPARE(PixelOf(m_arrow, 12, 24), clBlack);
}

void TestLcdBalon::dodgesTheMouseAndComesBack()
{
    const TRect screen = screenArea();
    QTest::mouseMove(m_balon->LCD(), QPoint(90, 12));
    // At -200 the strip, 25 pixels high, is wholly above a screen whose top is 0; x is kept, so
    // the way back is straight down.
    QCOMPARE(m_balon->y(), -200);
    QCOMPARE(m_balon->x(), screen.Right - 181);
    // Tick stands in for the passing second, and a single one must bring the strip home.
    m_balon->ReturnTimer()->Tick();
    QCOMPARE(m_balon->pos(), QPoint(screen.Right - 181, screen.Top));
    QVERIFY(m_balon->isVisible());
}

void TestLcdBalon::cursorOutsidePlace_data()
{
    QTest::addColumn<QPoint>("cursor");
    QTest::addColumn<bool>("outside");
    // The strip on this screen starts at 800 - 181 = 619; 619 is still inside and 618 is the first
    // column outside.
    QTest::newRow("left edge of the strip") << QPoint(800 - 181, 0) << false;
    QTest::newRow("left of the strip") << QPoint(800 - 182, 0) << true;
    // Row 25 is just under the strip's 25 rows and yet counts as inside; outside begins at row 26.
    QTest::newRow("bottom edge") << QPoint(799, 25) << false;
    QTest::newRow("below the strip") << QPoint(799, 26) << true;
    QTest::newRow("on the clock") << QPoint(700, 10) << false;
}

void TestLcdBalon::cursorOutsidePlace()
{
    QFETCH(QPoint, cursor);
    QFETCH(bool, outside);
    // The second argument is the whole screen, from which the function works out the strip's place
    // itself.
    QCOMPARE(TLCDBalon::CursorOutsidePlace({cursor.x(), cursor.y()}, {0, 0, 800, 600}), outside);
}

void TestLcdBalon::cornerFollowsTheScreen()
{
    QCOMPARE(TLCDBalon::CornerOf({0, 0, 1024, 768}), (TPoint{843, 0}));
    QCOMPARE(TLCDBalon::CornerOf({0, 0, 1920, 1080}), (TPoint{1739, 0}));
    // Both offsets of the screen matter: x is 900 - 181 = 719 and y is the screen's top, 50.
    QCOMPARE(TLCDBalon::CornerOf({100, 50, 900, 650}), (TPoint{719, 50}));
}

void TestLcdBalon::clickOnArrowRaisesArrowClick()
{
    std::vector<TObject *> senders;
    m_balon->OnArrowClick = [&senders](TObject *sender) { senders.push_back(sender); };
    // The event is delivered to the strip widget itself, at a point within the 12 columns where
    // the arrow shows.
    QTest::mouseClick(m_balon, Qt::LeftButton, {}, QPoint(5, 12));
    // Comparing the whole list also catches an event raised twice or with another sender.
    QCOMPARE(senders, std::vector<TObject *>{m_balon});
}

void TestLcdBalon::clickOnClockDoesNothing()
{
    bool clicked = false;
    m_balon->OnArrowClick = [&clicked](TObject *) { clicked = true; };
    // Delivered to the clock display, which covers the strip from pixel 12 on; neither the arrow
    // event nor a dodge may follow.
    QTest::mouseClick(m_balon->LCD(), Qt::LeftButton, {}, QPoint(100, 12));
    QVERIFY(!clicked);
    QCOMPARE(m_balon->y(), 0);
}

void TestLcdBalon::comesBackWhenMinimised()
{
    m_balon->showMinimized();
    // Checked straight after the call, without running the event loop, so the strip has to undo
    // the minimising at once.
    QVERIFY(!m_balon->isMinimized());
    QVERIFY(m_balon->isVisible());
}

void TestLcdBalon::createdOnce()
{
    // A second call must keep the existing strip; the count below also rules out an extra window
    // that Balon() would not show.
    m_component->CreateBalon(m_arrow);
    QCOMPARE(m_component->Balon(), m_balon);
    int strips = 0;
    for (QWidget *widget : QApplication::topLevelWidgets())
        strips += qobject_cast<TLCDBalon *>(widget) ? 1 : 0;
    QCOMPARE(strips, 1);
}

int main(int argc, char **argv)
{
    // Made by hand because the strip needs a TApplication, and before the test object, whose
    // members include a bitmap.
    TApplication application(argc, argv);
    TestLcdBalon test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_lcdbalon.moc"
