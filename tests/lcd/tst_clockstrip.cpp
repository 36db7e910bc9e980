/*
 * Puts a real clock strip window on the primary screen and checks its pixels, its place and its
 * answers to mouse, timer and screen reader. Around each test, init fixes the clock, draws the
 * arrow and lets the component create a strip, and cleanup drops the component and frees the clock
 * again. Instead of waiting for the one-second return timer, the tests place the pointer and call
 * Tick themselves. The rules for the corner and for a pointer over the place are static functions,
 * so they are tried on invented screens and do not depend on the desktop.
 */
#include "Application.h"
#include "Clock.h"
#include "ClockStrip.h"
#include "DotArt.h"
#include "Form.h"
#include "Image.h"
#include "Qor_ClockStripHandle.h"
#include "Qor_LCD.h"

#include <QAccessible>
#include <QCursor>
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
    void returnsOnlyOnceThePointerLeft_data();
    void returnsOnlyOnceThePointerLeft();
    void pointerOverPlace_data();
    void pointerOverPlace();
    void cornerFollowsTheScreen();
    void clickOnArrowRaisesArrowClick();
    void screenReaderPressesTheArrow();
    void clickOnClockDoesNothing();
    void comesBackWhenMinimised();
    void createdOnce();

private:
    std::unique_ptr<TQor_ClockStripHandle> m_component;
    // Borrowed from m_component by init; it must not be used once cleanup has reset the component.
    TClockStrip *m_strip = nullptr;
    // Kept for the whole test, because the shown strip is compared with it and createdOnce passes
    // it to CreateStrip again.
    TBitmap m_arrow;
};

namespace {

TRect screenArea()
{
    // Right and Bottom are one past the last pixel, as TRect is used here. QRect::right() would be
    // one less: 2079 instead of 2080 for a screen 800 wide starting at 1280.
    const QRect area = QGuiApplication::primaryScreen()->geometry();
    return {area.left(), area.top(), area.left() + area.width(), area.top() + area.height()};
}

} // namespace

void TestLcdBalon::init()
{
    // The time must be fixed before the strip is created, since the strip already shows it in its
    // first frame. 13 June 2026 is a Saturday, hence "13Sa" in the expected text.
    TClock::SetNow(QDateTime(QDate(2026, 6, 13), QTime(9, 5)));
    TQor_ClockStripHandle::DrawArrow(m_arrow);
    m_component = std::make_unique<TQor_ClockStripHandle>(nullptr);
    m_component->CreateStrip(m_arrow);
    m_strip = m_component->Strip();
    // A check that fails in init makes Qt Test skip the test function, so the tests use m_strip
    // without testing it for null.
    QVERIFY(m_strip);
    QVERIFY(QTest::qWaitForWindowExposed(m_strip));
}

void TestLcdBalon::cleanup()
{
    // The component goes first, so that no strip of this test is left when the real time comes
    // back.
    m_component.reset();
    TClock::UseSystemClock();
}

void TestLcdBalon::placeAndKind()
{
    const TRect screen = screenArea();
    // The strip is 181 pixels wide and ends at the screen's right edge: on a screen 1024 wide it
    // starts at 843.
    QCOMPARE(m_strip->geometry(), QRect(screen.Right - 181, screen.Top, 181, 25));
    QVERIFY(m_strip->isVisible());
    const Qt::WindowFlags flags = m_strip->windowFlags();
    QVERIFY(flags.testFlag(Qt::WindowStaysOnTopHint));
    QVERIFY(flags.testFlag(Qt::WindowDoesNotAcceptFocus));
    QVERIFY(flags.testFlag(Qt::FramelessWindowHint));
    QVERIFY(m_strip->testAttribute(Qt::WA_ShowWithoutActivating));

    // The arrow picture lies under the clock: only its left 12 pixel columns take the pointer.
    const TImage *arrow = m_strip->ButtonImage();
    QCOMPARE(arrow->geometry(), QRect(0, 0, 13, 25));
    QCOMPARE(m_strip->childAt(11, 12), arrow);
    QCOMPARE(m_strip->childAt(12, 12), m_strip->LCD());
    QVERIFY(m_strip->LCD()->ClockTimer().IsRunning());
    QVERIFY(m_strip->ReturnTimer()->IsRunning());
    QCOMPARE(m_strip->ReturnTimer()->Interval(), 1000);
}

void TestLcdBalon::clockShownFromTheFirstFrame()
{
    TQor_LCD *lcd = m_strip->LCD();
    // Two spaces stand where a colon could be. Both take two dot columns, a space having one and
    // the colon one plus its gap, so the digits after them stay in place.
    QCOMPARE(lcd->SimpleString(), " 09  05*13Sa");
    TQor_LCD expected;
    expected.SetPointsX(60);
    expected.SetColorNonActive(clGreen);
    expected.SetColorActive(clLime);
    expected.SetSimpleString(" 09  05*13Sa");
    // QImage finds images of different pixel formats unequal, so the grab is brought to one known
    // format before it is compared.
    const QImage shown = m_strip->grab().toImage().convertToFormat(QImage::Format_RGB32);
    // The clock starts at pixel 12 and the strip ends at 181, which leaves 169 pixels. The
    // expected display is 60 * 3 + 1 = 181 wide, so only its left part is compared.
    QCOMPARE(shown.copy(12, 0, 169, 25), expected.Buffer().Image().copy(0, 0, 169, 25));
    QCOMPARE(shown.copy(0, 0, 12, 25), m_arrow.Image().copy(0, 0, 12, 25));
}

void TestLcdBalon::arrowPicture()
{
    // Four by eight dots at three pixels each, plus one closing border pixel: 4 * 3 + 1 = 13 and 8
    // * 3 + 1 = 25.
    QCOMPARE(m_arrow.Image().size(), QSize(13, 25));
    QStringList rows;
    for (int row = 0; row < 8; ++row) {
        QString line;
        for (int column = 0; column < 4; ++column) {
            const TRect dot = TQor_LCD::DotRect(column, row);
            const TColor color = PixelOf(m_arrow, dot.Left, dot.Top);
            // Lit dots need not share one colour: a pure green of 189 or more counts as lit.
            // DotArt cannot be used here, as it reads a display and compares with its two exact
            // colours.
            line += color == clGreen                                                   ? QLatin1Char('.')
                    : RedOf(color) == 0 && BlueOf(color) == 0 && GreenOf(color) >= 189 ? QLatin1Char('#')
                                                                                       : QLatin1Char('?');
        }
        rows += line;
    }
    QCOMPARE(rows, QStringList({"....", "..#.", ".##.", "###.", ".##.", "..#.", "....", "...."}));
    QCOMPARE(PixelOf(m_arrow, 0, 0), clBlack);
    // Pixel column 3 is the gap between the dots at 1 to 2 and 4 to 5.
    QCOMPARE(PixelOf(m_arrow, 3, 4), clBlack);
    QCOMPARE(PixelOf(m_arrow, 12, 24), clBlack);
}

void TestLcdBalon::dodgesTheMouseAndComesBack()
{
    const TRect screen = screenArea();
    QTest::mouseMove(m_strip->LCD(), QPoint(90, 12));
    // The strip dodges by moving above the screen at the same x; it is not hidden, so isVisible
    // stays true throughout.
    QCOMPARE(m_strip->y(), -200);
    QCOMPARE(m_strip->x(), screen.Right - 181);
    // The pointer has to leave the strip's home before the tick, or the strip would stay away.
    // Bottom is exclusive, so the last pixel row is Bottom - 1.
    QCursor::setPos(screen.Left, screen.Bottom - 1);
    m_strip->ReturnTimer()->Tick();
    QCOMPARE(m_strip->pos(), QPoint(screen.Right - 181, screen.Top));
    QVERIFY(m_strip->isVisible());
}

// Where the pointer rests, in the strip's home, when the return timer ticks after a dodge; and
// whether the strip is still away then.
void TestLcdBalon::returnsOnlyOnceThePointerLeft_data()
{
    QTest::addColumn<QPoint>("pointer");
    QTest::addColumn<bool>("away");
    QTest::newRow("still on the clock") << QPoint(90, 12) << true;
    QTest::newRow("on the arrow") << QPoint(3, 12) << true;
    // The strip covers rows 0 to 24, but row 25 still counts as its place; row 26 is the first
    // that lets it return.
    QTest::newRow("on the bottom edge") << QPoint(180, 25) << true;
    QTest::newRow("just below") << QPoint(180, 26) << false;
    QTest::newRow("just left") << QPoint(-1, 0) << false;
    QTest::newRow("far off") << QPoint(-400, 300) << false;
}

void TestLcdBalon::returnsOnlyOnceThePointerLeft()
{
    QFETCH(QPoint, pointer);
    QFETCH(bool, away);
    const TRect screen = screenArea();
    const QPoint home(screen.Right - 181, screen.Top);
    QTest::mouseMove(m_strip->LCD(), QPoint(90, 12));
    // The offset is taken from the home position, not from the strip, which is at y -200 by now.
    QCursor::setPos(home + pointer);
    // Several ticks show that a resting pointer holds the strip away for as long as it rests, and
    // that a strip already home is not moved by further ticks.
    for (int second = 0; second < 3; ++second) {
        m_strip->ReturnTimer()->Tick();
        QCOMPARE(m_strip->pos(), away ? QPoint(home.x(), -200) : home);
    }
    // Once the pointer has gone, the next second brings the strip home to stay.
    QCursor::setPos(home + QPoint(-400, 300));
    m_strip->ReturnTimer()->Tick();
    QCOMPARE(m_strip->pos(), home);
    // The pointer is back over the place, yet a tick alone must not send the strip away: dodging
    // starts from a mouse move over the strip, not from the timer.
    QCursor::setPos(home + pointer);
    m_strip->ReturnTimer()->Tick();
    QCOMPARE(m_strip->pos(), home);
}

// The strip's place on a primary screen of 800 x 600 at (1280, 0), with a screen on either
// side: a pointer left of the place, below it or on another screen lets a hidden strip show.
void TestLcdBalon::pointerOverPlace_data()
{
    QTest::addColumn<QPoint>("pointer");
    QTest::addColumn<bool>("over");
    QTest::newRow("left edge of the strip") << QPoint(2080 - 181, 0) << true;
    QTest::newRow("left of the strip") << QPoint(2080 - 182, 0) << false;
    QTest::newRow("bottom edge") << QPoint(2079, 25) << true;
    QTest::newRow("below the strip") << QPoint(2079, 26) << false;
    QTest::newRow("on the clock") << QPoint(1980, 10) << true;
    QTest::newRow("on the arrow") << QPoint(1905, 12) << true;
    // Column 2080 already belongs to the neighbouring screen, so the right bound is exclusive,
    // unlike the bottom one.
    QTest::newRow("another screen to the right, along its top") << QPoint(2080, 0) << false;
    QTest::newRow("another screen to the right, far") << QPoint(2500, 10) << false;
    QTest::newRow("another screen to the left, along its top") << QPoint(1279, 0) << false;
    QTest::newRow("another screen above") << QPoint(1980, -1) << false;
}

void TestLcdBalon::pointerOverPlace()
{
    QFETCH(QPoint, pointer);
    QFETCH(bool, over);
    // 2080 - 181 gives 1899, so the pointer is over the place for x from 1899 to 2079 and y from 0
    // to 25.
    const TRect place = TClockStrip::PlaceOn({1280, 0, 2080, 600});
    QCOMPARE(place, (TRect{1899, 0, 2080, 25}));
    QCOMPARE(TClockStrip::PointerOverPlace({pointer.x(), pointer.y()}, place), over);
}

void TestLcdBalon::cornerFollowsTheScreen()
{
    QCOMPARE(TClockStrip::CornerOf({0, 0, 1024, 768}), (TPoint{843, 0}));
    QCOMPARE(TClockStrip::CornerOf({0, 0, 1920, 1080}), (TPoint{1739, 0}));
    // A screen that does not start at the origin: 900 - 181 = 719, and the top 50 is carried over.
    QCOMPARE(TClockStrip::CornerOf({100, 50, 900, 650}), (TPoint{719, 50}));
}

void TestLcdBalon::clickOnArrowRaisesArrowClick()
{
    std::vector<TObject *> senders;
    m_strip->OnArrowClick = [&senders](TObject *sender) { senders.push_back(sender); };
    // The click goes to the native window, so Qt itself has to find the arrow under (5, 12), as
    // with a real click.
    QTest::mouseClick(m_strip->windowHandle(), Qt::LeftButton, {}, QPoint(5, 12));
    // Exactly one event is expected, and its sender is the strip, not the arrow picture that was
    // hit.
    QCOMPARE(senders, std::vector<TObject *>{m_strip});
}

// The strip is a window to a screen reader, and its arrow a button in it, named as the desktop
// entry's action and the hint name it, whose press does what the click does.
void TestLcdBalon::screenReaderPressesTheArrow()
{
    std::vector<TObject *> senders;
    m_strip->OnArrowClick = [&senders](TObject *sender) { senders.push_back(sender); };
    QAccessibleInterface *strip = QAccessible::queryAccessibleInterface(m_strip);
    QCOMPARE(strip->role(), QAccessible::Window);
    QAccessibleInterface *arrow = nullptr;
    for (int index = 0; index < strip->childCount(); ++index)
        if (strip->child(index)->text(QAccessible::Name) == "Show alarms")
            arrow = strip->child(index);
    QVERIFY(arrow);
    QCOMPARE(arrow->role(), QAccessible::Button);
    QCOMPARE(arrow->actionInterface()->actionNames(), QStringList{QAccessibleActionInterface::pressAction()});

    arrow->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    // Pending events are run before the check, so a press that is carried out through the event
    // queue is seen too.
    QCoreApplication::processEvents();

    QCOMPARE(senders, std::vector<TObject *>{m_strip});
}

void TestLcdBalon::clickOnClockDoesNothing()
{
    bool clicked = false;
    m_strip->OnArrowClick = [&clicked](TObject *) { clicked = true; };
    QTest::mouseClick(m_strip->LCD(), Qt::LeftButton, {}, QPoint(100, 12));
    QVERIFY(!clicked);
    // A click without a preceding move must not make the strip dodge. The 0 presumes a primary
    // screen whose top is at 0.
    QCOMPARE(m_strip->y(), 0);
}

void TestLcdBalon::comesBackWhenMinimised()
{
    m_strip->showMinimized();
    // No events are processed after showMinimized, so the strip must have restored itself by the
    // time that call returns.
    QVERIFY(!m_strip->isMinimized());
    QVERIFY(m_strip->isVisible());
}

void TestLcdBalon::createdOnce()
{
    m_component->CreateStrip(m_arrow);
    QCOMPARE(m_component->Strip(), m_strip);
    // An unchanged pointer would not reveal a second window, so the strips among the application's
    // top-level widgets are counted as well.
    int strips = 0;
    for (QWidget *widget : QApplication::topLevelWidgets())
        strips += qobject_cast<TClockStrip *>(widget) ? 1 : 0;
    QCOMPARE(strips, 1);
}

int main(int argc, char **argv)
{
    // The application must exist before any widget or screen query, and it outlives the test
    // object declared after it.
    TApplication application(argc, argv);
    TestLcdBalon test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_clockstrip.moc"
