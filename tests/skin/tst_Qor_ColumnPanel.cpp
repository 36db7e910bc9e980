/*
 * Checks how a column button looks and when it repaints, using a real window, simulated mouse
 * input and grabbed pixels. showButton() puts a button with known flat colours into m_form, and
 * the tests then add columns, grab the face or count paints. Counting relies on settle() running
 * before the change under test, so that earlier repaints are not included. init() and cleanup()
 * run around each test and each data row, which keeps the mouse position and the window from
 * carrying over.
 */
#include "Form.h"
#include "Qor_ColumnPanel.h"
#include "Qor_DrawStyle.h"
#include "WidgetImage.h"

#include <QtTest>
#include <memory>

namespace {

// All six colours differ, so a single pixel tells both which look was drawn and whether it belongs
// to the fill or the frame.
constexpr TColor clientFill = 0xE0E0E0;
constexpr TColor clientFrame = 0xC00000;
constexpr TColor mouseFill = 0xE0E000;
constexpr TColor mouseFrame = 0x00C000;
constexpr TColor pressFill = 0x40C040;
constexpr TColor pressFrame = 0x0000C0;

using TCountingColumnButton = TPaintCounting<TQor_ColumnPanel>;

} // namespace

class tst_Qor_ColumnPanel : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void defaults();
    void separatorsInEveryState_data();
    void separatorsInEveryState();
    void emptyListPaintsTheFaceOnly();
    void addingAColumnRepaints();
    void collapseTypeRepaintsTheSameDrawing();

private:
    // A shown window holding one column button with flat faces.
    TCountingColumnButton *showButton(int width, int height);
    // The pending repaints done, the paint count back at 0.
    void settle(TCountingColumnButton *button);

    // Empty until showButton() fills it and reset in cleanup(), so a button pointer must not be
    // kept beyond its test.
    std::unique_ptr<TForm> m_form;
};

void tst_Qor_ColumnPanel::init()
{
    ParkCursor();
}

void tst_Qor_ColumnPanel::cleanup()
{
    m_form.reset();
    ParkCursor();
}

// The inner lists run in the order client, mouse, press: first the fills, then the frames.
TCountingColumnButton *tst_Qor_ColumnPanel::showButton(int width, int height)
{
    return ShowInWindow<TCountingColumnButton>(
        m_form, width, height, {{clientFill, mouseFill, pressFill}, {clientFrame, mouseFrame, pressFrame}});
}

// The order matters: resetting the count before the events are processed would let the pending
// repaints count towards the next check.
void tst_Qor_ColumnPanel::settle(TCountingColumnButton *button)
{
    QCoreApplication::processEvents();
    button->Paints = 0;
}

void tst_Qor_ColumnPanel::defaults()
{
    TQor_ColumnPanel button;
    QCOMPARE(button.InfoStyle().Text(), std::string("Qor button"));
    QVERIFY(!button.InfoStyle().Visible());
    QCOMPARE(button.InfoStyle().Margin(), 10);
    // Compared with a fresh style rather than a fixed value: the button leaves the style's own
    // default position alone.
    QCOMPARE(button.InfoStyle().Position(), TQor_InfoStyle().Position());
    QCOMPARE(button.InfoStyle().Font().Name, std::string("Tahoma"));
    QVERIFY(!button.InfoStyle().Collapse());
    QVERIFY(HasButtonLooks(button));
    QVERIFY(button.MouseReaction());
    QVERIFY(button.PressReaction());
    QVERIFY(!button.TurboMode());
    QCOMPARE(button.size(), QSize(100, 39));
    QCOMPARE(button.ColumnList().Count(), 0);

    const TQor_ColumnItem &column = button.ColumnList().Add();
    QCOMPARE(column.ColumnText(), std::string("Text"));
    QCOMPARE(column.ColumnSize(), 40);
    QCOMPARE(column.CollapseType(), ctEnd);
}

// The separators stand at the columns' even advances in ClientStyle's frame colour, whatever
// look the face has.
void tst_Qor_ColumnPanel::separatorsInEveryState_data()
{
    QTest::addColumn<bool>("mouseInside");
    QTest::addColumn<bool>("pressed");
    // Colours are stored as int and cast back to TColor for the comparison. The separator colour
    // needs no column, as it stays clientFrame in every row.
    QTest::addColumn<int>("fill");
    QTest::addColumn<int>("frame");

    QTest::newRow("normal") << false << false << int(clientFill) << int(clientFrame);
    QTest::newRow("mouse inside") << true << false << int(mouseFill) << int(mouseFrame);
    QTest::newRow("pressed") << true << true << int(pressFill) << int(pressFrame);
}

void tst_Qor_ColumnPanel::separatorsInEveryState()
{
    QFETCH(bool, mouseInside);
    QFETCH(bool, pressed);
    QFETCH(int, fill);
    QFETCH(int, frame);
    const int height = 39;
    TCountingColumnButton *button = showButton(320, height);
    // The advances are 38, 110 and 124, the odd 125 losing a pixel, so the separators stand at 38,
    // 148 and 272. That leaves x = 300 clear of them for the mouse and for sampling the face.
    for (const int size : {38, 110, 125}) {
        TQor_ColumnItem &column = button->ColumnList().Add();
        column.SetColumnSize(size);
        column.SetColumnText("ab");
    }
    const QPoint inside(300, height / 2);
    if (mouseInside)
        QTest::mouseMove(button, inside);
    if (pressed)
        QTest::mousePress(button, Qt::LeftButton, {}, inside);
    TBitmap face;
    // The grab happens while the button is still held, since releasing ends the pressed look. The
    // release comes before the comparisons because a failing QCOMPARE returns at once and would
    // leave the button down.
    GrabWidget(button, face);
    if (pressed)
        QTest::mouseRelease(button, Qt::LeftButton, {}, inside);

    QCOMPARE(face.Canvas().Pixel(300, 2), TColor(fill));
    QCOMPARE(face.Canvas().Pixel(300, 0), TColor(frame));
    for (const int x : {38, 148, 272}) {
        // The full height includes the top and bottom rows, so the separator must also cover the
        // face's own frame, which has another colour in the mouse and press rows.
        for (int y = 0; y < height; ++y)
            QVERIFY2(face.Canvas().Pixel(x, y) == clientFrame,
                     qPrintable(QStringLiteral("%1,%2").arg(x).arg(y)));
        // Row 2 lies below the frame line and above the centred text. Fill on both sides shows
        // that the separator is one pixel wide.
        QCOMPARE(face.Canvas().Pixel(x - 1, 2), TColor(fill));
        QCOMPARE(face.Canvas().Pixel(x + 1, 2), TColor(fill));
    }
}

void tst_Qor_ColumnPanel::emptyListPaintsTheFaceOnly()
{
    TCountingColumnButton *button = showButton(100, 39);
    // The reference has the button's size and is painted straight from its ClientStyle, so a
    // separator or text drawn for an empty list would show up as a difference.
    TBitmap expected(100, 39);
    PaintCanvasStyle(expected, button->ClientStyle(), 1);
    TBitmap face;
    GrabWidget(button, face);
    QCOMPARE(PixelDifferences(face, expected), QStringList());
}

void tst_Qor_ColumnPanel::addingAColumnRepaints()
{
    TCountingColumnButton *button = showButton(200, 39);
    settle(button);
    button->ColumnList().Add();
    QCoreApplication::processEvents();
    QCOMPARE(button->Paints, 1);
}

void tst_Qor_ColumnPanel::collapseTypeRepaintsTheSameDrawing()
{
    TCountingColumnButton *button = showButton(200, 39);
    TQor_ColumnItem &column = button->ColumnList().Add();
    column.SetColumnSize(60);
    // The text has to overflow its 60 px column, because only shortened text could reveal an
    // effect of the collapse type.
    column.SetColumnText("A message far too long for its column");
    TBitmap before;
    GrabWidget(button, before);
    // New columns start with ctEnd, so both values are real changes. Each must cause exactly one
    // repaint although the drawing stays the same.
    for (const TCollapseType collapse : {ctBegin, ctCenter}) {
        // Also clears whatever the preceding grab added to the paint count.
        settle(button);
        column.SetCollapseType(collapse);
        QCOMPARE(column.CollapseType(), collapse);
        QCoreApplication::processEvents();
        QCOMPARE(button->Paints, 1);
        TBitmap after;
        GrabWidget(button, after);
        QCOMPARE(PixelDifferences(after, before), QStringList());
    }
    settle(button);
    // The loop ended with ctCenter, so this assigns an equal value and must not request a repaint.
    column.SetCollapseType(ctCenter);
    QCoreApplication::processEvents();
    QCOMPARE(button->Paints, 0);
}

QTEST_MAIN(tst_Qor_ColumnPanel)
#include "tst_Qor_ColumnPanel.moc"
