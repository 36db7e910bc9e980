/*
 * Tests the panel as a live widget: its defaults, its repaints, its look and its dragging of the
 * window. The look is checked by building the expected face from PaintCanvasStyle and
 * TQor_Caption::Layout, so these tests show which style, frame width and caption the panel uses
 * rather than how gradients are made. The drag tests send mouse events and follow the window's
 * position from press to release.
 */
#include "Form.h"
#include "Qor_Caption.h"
#include "Qor_DrawStyle.h"
#include "Qor_Panel.h"
#include "WidgetImage.h"

#include <QtTest>
#include <memory>

namespace {

constexpr TColor formColor = 0x3366CC;
constexpr int panelHeight = 27;

using TCountingPanel = TPaintCounting<TQor_Panel>;

} // namespace

class tst_Qor_Panel : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void defaults();
    void moveFormRepaintsOnChange();
    void face_data();
    void face();
    void pressDragsTheWindow_data();
    void pressDragsTheWindow();
};

void tst_Qor_Panel::init()
{
    ParkCursor();
}

void tst_Qor_Panel::cleanup()
{
    ParkCursor();
}

void tst_Qor_Panel::defaults()
{
    TQor_Panel panel;
    QCOMPARE(panel.InfoStyle().Text(), std::string("Qor Panel"));
    QVERIFY(panel.InfoStyle().Visible());
    QCOMPARE(panel.InfoStyle().Margin(), 6);
    QCOMPARE(panel.InfoStyle().Position(), ipCenter);
    TFont font;
    font.Name = "Tahoma";
    QVERIFY(panel.InfoStyle().Font() == font);
    QVERIFY(panel.InfoStyle().Collapse());
    // Comparing Values() covers colours, frame, rounding and the recorded preset at once, so the
    // expected style has to go through SetStyler too.
    TQor_CanvasStyle client;
    client.SetStyler(sSimplePanelVista);
    client.SetRounded(true);
    client.SetEllipse(10);
    QVERIFY(panel.ClientStyle().Values() == client.Values());
    QVERIFY(panel.ClientStyle().BorderStyle().Visible());
    QCOMPARE(panel.ClientStyle().Gradient(), gVertical);
    QVERIFY(!panel.MouseReaction());
    QVERIFY(!panel.PressReaction());
    QVERIFY(!panel.TurboMode());
    QCOMPARE(panel.size(), QSize(100, 27));
    QVERIFY(!panel.MoveForm());
}

void tst_Qor_Panel::moveFormRepaintsOnChange()
{
    TForm form;
    auto *panel = new TCountingPanel(&form);
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    // Lets the paints caused by showing the window happen before the counter is cleared.
    QCoreApplication::processEvents();
    panel->Paints = 0;
    panel->SetMoveForm(true);
    // Repaints wait for the event loop, so the count is read only after events were processed.
    QCoreApplication::processEvents();
    QVERIFY(panel->MoveForm());
    QCOMPARE(panel->Paints, 1);
    // Writing the value already held must not ask for another paint, so the count stays at 1.
    panel->SetMoveForm(true);
    QCoreApplication::processEvents();
    QCOMPARE(panel->Paints, 1);
}

// The fill and frame of ClientStyle in every state, the caption in the panel's font where the
// layout puts it, and the window's colour in the corners outside the rounded face.
void tst_Qor_Panel::face_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("position");
    QTest::addColumn<bool>("visible");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("frameWidth");

    QTest::newRow("centred caption") << "Alarms" << int(ipCenter) << true << 100 << 1;
    QTest::newRow("caption bar of the options window, 2-pixel frame")
        << "Options of the alarm clock" << int(ipCenter) << true << 710 << 2;
    QTest::newRow("shortened caption")
        << "A caption far too long for this panel" << int(ipCenter) << true << 100 << 1;
    QTest::newRow("right") << "Alarms" << int(ipRight) << true << 120 << 1;
    QTest::newRow("hidden caption") << "Alarms" << int(ipCenter) << false << 100 << 1;
}

void tst_Qor_Panel::face()
{
    QFETCH(QString, text);
    QFETCH(int, position);
    QFETCH(bool, visible);
    QFETCH(int, width);
    QFETCH(int, frameWidth);
    TForm form;
    form.SetColor(formColor);
    // Leaves window area around the panel, which starts at 10, 10.
    form.setGeometry(100, 100, width + 20, 60);
    auto *panel = new TQor_Panel(&form);
    panel->setGeometry(10, 10, width, panelHeight);
    TFont font;
    font.Bold = true;
    font.Height = -13;
    font.Color = 0x0000C0;
    panel->InfoStyle().SetFont(font);
    panel->InfoStyle().SetText(text.toStdString());
    panel->InfoStyle().SetPosition(TQor_InfoPosition(position));
    panel->InfoStyle().SetVisible(visible);
    panel->ClientStyle().BorderStyle().SetWidth(frameWidth);
    // The panel never shows its mouse and pressed looks.
    panel->MouseStyle().SetColor(clRed);
    panel->PressStyle().SetColor(clRed);
    panel->SetMouseReaction(true);
    panel->SetPressReaction(true);
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    // With both reactions on, a red face would give away either look. The grab below is taken
    // before the release, while the mouse is over the panel and the button is down.
    QTest::mouseMove(panel, QPoint(width / 2, 5));
    QTest::mousePress(panel, Qt::LeftButton, {}, QPoint(width / 2, 5));

    TBitmap expected(width, panelHeight);
    // The panel's frame thickness has to come from its BorderStyle width, so the same number is
    // passed here.
    const TRegion rounded = PaintCanvasStyle(expected, panel->ClientStyle(), frameWidth);
    TCanvas &canvas = expected.Canvas();
    // The clear brush keeps the gradient visible behind the letters. The font is set before Layout
    // is called, since Layout works with this canvas.
    canvas.Brush.Style = bsClear;
    canvas.Font = font;
    if (visible) {
        // The caption may take width - 4 pixels, 96 on a 100-pixel panel, so caption.Text can be
        // shorter than the text that was set.
        const TQor_CaptionLayout caption =
            TQor_Caption::Layout(canvas, panel->InfoStyle(), width, panelHeight, width - 4);
        canvas.TextOut(caption.X, caption.Y, caption.Text);
    }
    TBitmap face;
    GrabWidget(panel, face);
    QTest::mouseRelease(panel, Qt::LeftButton, {}, QPoint(width / 2, 5));
    QCOMPARE(PixelDifferences(face, expected, rounded), QStringList());

    // Guarantees that the loop below has corner pixels to look at.
    QVERIFY(!rounded.Contains(0, 0));
    QStringList corners;
    for (int y = 0; y < panelHeight; ++y) {
        for (int x = 0; x < width; ++x) {
            if (!rounded.Contains(x, y) && face.Canvas().Pixel(x, y) != formColor)
                corners << QStringLiteral("%1,%2").arg(x).arg(y);
        }
    }
    QCOMPARE(corners, QStringList());
}

// With MoveForm a press of any button on a panel in a window moves the window after the mouse
// until the release; the window manager offers no move here, so the panel moves it itself.
void tst_Qor_Panel::pressDragsTheWindow_data()
{
    QTest::addColumn<bool>("moveForm");
    QTest::addColumn<bool>("inForm");
    QTest::addColumn<bool>("ownHandler");
    QTest::addColumn<int>("button");
    QTest::addColumn<bool>("moves");

    QTest::newRow("left button") << true << true << false << int(Qt::LeftButton) << true;
    QTest::newRow("right button") << true << true << false << int(Qt::RightButton) << true;
    QTest::newRow("middle button") << true << true << false << int(Qt::MiddleButton) << true;
    QTest::newRow("MoveForm false") << false << true << false << int(Qt::LeftButton) << false;
    QTest::newRow("not in a form") << true << false << false << int(Qt::LeftButton) << false;
    QTest::newRow("the window's OnMouseDown replaces the drag")
        << true << true << true << int(Qt::LeftButton) << false;
}

void tst_Qor_Panel::pressDragsTheWindow()
{
    QFETCH(bool, moveForm);
    QFETCH(bool, inForm);
    QFETCH(bool, ownHandler);
    QFETCH(int, button);
    QFETCH(bool, moves);
    const auto mouseButton = Qt::MouseButton(button);
    // Deleting a TForm through this pointer works because QWidget's destructor is virtual.
    std::unique_ptr<QWidget> window = inForm ? std::make_unique<TForm>() : std::make_unique<QWidget>();
    window->setGeometry(200, 150, 300, 100);
    auto *panel = new TQor_Panel(window.get());
    panel->setGeometry(10, 10, 200, panelHeight);
    panel->SetMoveForm(moveForm);
    QList<TMouseButton> pressed;
    if (ownHandler)
        panel->OnMouseDown = [&](TObject *, TMouseButton which, int, int) { pressed << which; };
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    // Read only once the window is exposed, since showing it can change its position.
    const QPoint start = window->pos();

    QTest::mousePress(panel, mouseButton, {}, QPoint(20, 10));
    // The press took hold of panel point 20, 10, so moving to 50, 25 shifts the window by 30, 15.
    QTest::mouseMove(panel, QPoint(50, 25));
    QCOMPARE(window->pos(), moves ? start + QPoint(30, 15) : start);
    // Positions are taken on the panel as it is now, after the window moved.
    QTest::mouseMove(panel, QPoint(60, 20));
    // The second move ends 40 right and 10 down of the point held, which adds to the 30, 15
    // already made: 70, 25.
    const QPoint end = moves ? start + QPoint(70, 25) : start;
    QCOMPARE(window->pos(), end);
    QTest::mouseRelease(panel, mouseButton, {}, QPoint(60, 20));
    // With the button released the drag is over, so this move must leave the window where it is.
    QTest::mouseMove(panel, QPoint(100, 5));
    QCOMPARE(window->pos(), end);
    // The one row with a handler presses the left button, so a single mbLeft is expected; the
    // other rows leave the list empty.
    QCOMPARE(pressed, ownHandler ? QList<TMouseButton>{mbLeft} : QList<TMouseButton>{});
}

QTEST_MAIN(tst_Qor_Panel)
#include "tst_Qor_Panel.moc"
