/*
 * Checks what the keyboard does to skin buttons: keys that click, Tab that moves the focus, and
 * the frame that marks it. The tests but the last build a TKeyWindow, which puts two buttons and a
 * panel in an active window and focuses the first button; keys then go to the focused button, and
 * FirstClicks, Pressed or single pixels show the effect. The last test paints the frame on a
 * bitmap and needs no window.
 */
#include "Qor_Button.h"
#include "Qor_Panel.h"
#include "WidgetImage.h"

#include <QtTest>
#include <memory>

namespace {

constexpr TFlatLooks looks{{0xE0E0E0, 0xE0E000, 0x00C000}, {0x808080, 0x0000C0, 0x004000}};

// Two buttons with a panel between them, in a shown window; the first holds the focus, given by
// no key.
struct TKeyWindow
{
    std::unique_ptr<TForm> Window;
    TQor_Button *First = nullptr;
    TQor_Panel *Panel = nullptr;
    TQor_Button *Second = nullptr;
    int FirstClicks = 0;

    TKeyWindow()
    {
        First = ShowInWindow<TQor_Button>(Window, 60, 30, looks);
        // Hidden so that caption text cannot cover a pixel the frame tests read.
        First->InfoStyle().SetVisible(false);
        // The children are made in the order First, Panel, Second, which is also their tab order.
        Panel = new TQor_Panel(Window.get());
        Panel->setGeometry(0, 0, 10, 10);
        Second = new TQor_Button(Window.get());
        Second->setGeometry(20, 60, 60, 30);
        // Children added to a window that is already shown stay hidden until shown themselves.
        Panel->show();
        Second->show();
        // The lambda holds a pointer to this object, so a TKeyWindow must stay where it was built
        // and not be moved.
        First->OnClick = [this](TObject *) { ++FirstClicks; };
        // QApplication::focusWidget() is null while no window of the application is active, so the
        // wait comes before the focus is set.
        Window->activateWindow();
        if (!QTest::qWaitForWindowActive(Window.get()))
            qWarning("the window did not become active");
        First->setFocus(Qt::OtherFocusReason);
    }
};

TColor pixelOf(QWidget *control, int x, int y)
{
    TBitmap face;
    GrabWidget(control, face);
    return face.Canvas().Pixel(x, y);
}

} // namespace

class tst_Qor_ButtonKeys : public QObject
{
    Q_OBJECT

private slots:
    void init();

    void keysPressTheFocusedButton_data();
    void keysPressTheFocusedButton();
    void keyShowsThePressUntilReleased();
    void tabReachesButtonsOnly();
    void focusFrameAfterAKeyMovedTheFocus_data();
    void focusFrameAfterAKeyMovedTheFocus();
    void focusFrameFollowsTheRounding();
};

void tst_Qor_ButtonKeys::init()
{
    ParkCursor();
}

void tst_Qor_ButtonKeys::keysPressTheFocusedButton_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("pressed");
    QTest::addColumn<bool>("released");
    QTest::addColumn<int>("clicks");

    QTest::newRow("Space") << int(Qt::Key_Space) << true << true << 1;
    QTest::newRow("Enter") << int(Qt::Key_Return) << true << true << 1;
    QTest::newRow("Enter of the keypad") << int(Qt::Key_Enter) << true << true << 1;
    // A click needs both halves on the button: a release alone does nothing, and a press alone, as
    // in the next row, waits for its release.
    QTest::newRow("Space pressed elsewhere, released here") << int(Qt::Key_Space) << false << true << 0;
    QTest::newRow("Space held") << int(Qt::Key_Space) << true << false << 0;
    QTest::newRow("a letter") << int(Qt::Key_A) << true << true << 0;
    QTest::newRow("Escape") << int(Qt::Key_Escape) << true << true << 0;
}

void tst_Qor_ButtonKeys::keysPressTheFocusedButton()
{
    QFETCH(int, key);
    QFETCH(bool, pressed);
    QFETCH(bool, released);
    TKeyWindow window;
    QCOMPARE(QApplication::focusWidget(), window.First);
    if (pressed)
        QTest::keyPress(QApplication::focusWidget(), Qt::Key(key));
    if (released)
        QTest::keyRelease(QApplication::focusWidget(), Qt::Key(key));
    QTEST(window.FirstClicks, "clicks");
}

// The pressed look shows from the key's press to its release, and a repeat of the press neither
// clicks nor ends it.
void tst_Qor_ButtonKeys::keyShowsThePressUntilReleased()
{
    TKeyWindow window;
    QTest::keyPress(QApplication::focusWidget(), Qt::Key_Space);
    QVERIFY(window.First->Pressed());
    // Built by hand for its last argument, which marks the press as a repeat of a held key.
    QKeyEvent repeat(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, " ", true);
    QApplication::sendEvent(window.First, &repeat);
    QVERIFY(window.First->Pressed());
    QCOMPARE(window.FirstClicks, 0);
    QTest::keyRelease(QApplication::focusWidget(), Qt::Key_Space);
    QVERIFY(!window.First->Pressed());
    QCOMPARE(window.FirstClicks, 1);
}

// The panel, which does not react to presses, is passed over.
void tst_Qor_ButtonKeys::tabReachesButtonsOnly()
{
    TKeyWindow window;
    QCOMPARE(window.Panel->focusPolicy(), Qt::NoFocus);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), window.Second);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), window.First);
}

void tst_Qor_ButtonKeys::focusFrameAfterAKeyMovedTheFocus_data()
{
    QTest::addColumn<bool>("tab");
    QTest::addColumn<bool>("frame");

    QTest::newRow("focus given by no key") << false << false;
    QTest::newRow("focus moved by Tab") << true << true;
}

// The frame lies one pixel inside the edge, two pixels thick in the focus frame's colour, on the
// focused button only; once a key has moved the focus, the window keeps showing it wherever the focus
// goes.
void tst_Qor_ButtonKeys::focusFrameAfterAKeyMovedTheFocus()
{
    QFETCH(bool, tab);
    QFETCH(bool, frame);
    TKeyWindow window;
    if (tab) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        // Tab has moved the focus to Second. It goes back with a reason that is no key, so a frame
        // on First shows that the window remembers the key.
        window.First->setFocus(Qt::OtherFocusReason);
    }
    const TColor fill = looks.Fills[0];
    const TColor ring = frame ? FocusFrameColor : fill;
    QCOMPARE(window.First->FocusFrameShown(), frame);
    // The button is 60 x 30, so its edge is at 0 and at 59 or 29. The frame takes pixels 1 and 2
    // on the near sides, 57 and 58 on the right, 27 and 28 at the bottom; pixel 3 is fill again.
    // Without a frame the same points show the fill.
    QCOMPARE(pixelOf(window.First, 0, 0), looks.Frames[0]);
    QCOMPARE(pixelOf(window.First, 1, 1), ring);
    QCOMPARE(pixelOf(window.First, 2, 2), ring);
    QCOMPARE(pixelOf(window.First, 57, 27), ring);
    QCOMPARE(pixelOf(window.First, 58, 28), ring);
    QCOMPARE(pixelOf(window.First, 30, 1), ring);
    QCOMPARE(pixelOf(window.First, 30, 2), ring);
    QCOMPARE(pixelOf(window.First, 3, 3), fill);
    QCOMPARE(pixelOf(window.First, 59, 29), looks.Frames[0]);
    QVERIFY(!window.Second->FocusFrameShown());
}

// On a rounded face the frame follows the rounding inside the edge and leaves the corner alone.
void tst_Qor_ButtonKeys::focusFrameFollowsTheRounding()
{
    TBitmap rounded(60, 30);
    TQor_CanvasStyle style;
    FlatStyle(style, 0xE0E0E0, 0x808080);
    style.SetRounded(true);
    style.SetEllipse(10);
    PaintCanvasStyle(rounded, style, 1);
    // Read before the frame is painted, as the comparison below is with whatever the rounding left
    // at that pixel.
    const TColor corner = rounded.Canvas().Pixel(1, 1);
    PaintFocusFrame(rounded, style, {0, 0, 60, 30});
    QCOMPARE(rounded.Canvas().Pixel(1, 1), corner);
    QCOMPARE(rounded.Canvas().Pixel(30, 1), FocusFrameColor);
    QCOMPARE(rounded.Canvas().Pixel(30, 2), FocusFrameColor);
    QCOMPARE(rounded.Canvas().Pixel(1, 15), FocusFrameColor);
    QCOMPARE(rounded.Canvas().Pixel(2, 15), FocusFrameColor);
    QCOMPARE(rounded.Canvas().Pixel(30, 0), TColor(0x808080));
    QCOMPARE(rounded.Canvas().Pixel(30, 3), TColor(0xE0E0E0));
}

QTEST_MAIN(tst_Qor_ButtonKeys)
#include "tst_Qor_ButtonKeys.moc"
