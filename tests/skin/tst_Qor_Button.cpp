/*
 * Checks how the skin button draws its figures, paints its face and hands its modal result to the
 * window. The figure tests call DrawButtonFigure on plain bitmaps and compare them with line
 * tables or character art. The face tests go through showButton, which puts one button in a window
 * held by m_form, then grab the button and compare the image, or single pixels of it, with what is
 * expected. The click tests look at the window's modal result, inside ShowModal or without it.
 * Cursor and window are shared state, so init and cleanup reset them around each test.
 */
#include "Form.h"
#include "PixelArt.h"
#include "Qor_Button.h"
#include "Qor_DrawStyle.h"
#include "WidgetImage.h"

#include <QRegularExpression>
#include <QTimer>
#include <QtTest>
#include <memory>

namespace {

using Lines = QList<QPolygon>;

// The values differ from one another, so a single pixel tells which fill, frame or glyph colour
// was painted there.
constexpr TColor clientFill = 0xE0E0E0;
constexpr TColor clientFrame = 0x808080;
constexpr TColor mouseFill = 0xE0E000;
constexpr TColor pressFill = 0x00C000;
constexpr TColor glyphKey = 0xFF00FF;
constexpr TColor glyphInk = 0x0000FF;

QPolygon line(QPoint from, QPoint to)
{
    return QPolygon({from, to});
}

// Lines from the apex to every pixel of the straight run first..last, as an arrow's fan.
Lines fan(QPoint apex, QPoint first, QPoint last)
{
    // Sign of the distance on each axis, so the step is -1, 0 or 1. The run must be horizontal,
    // vertical or an exact diagonal, or the walk steps past last and never ends. From (6, 14) to
    // (14, 14) the step is (1, 0), which gives nine lines.
    const QPoint step((last.x() > first.x()) - (last.x() < first.x()),
                      (last.y() > first.y()) - (last.y() < first.y()));
    Lines lines;
    for (QPoint to = first;; to += step) {
        lines << line(apex, to);
        // Tested after the line is added, so last gets its line too, and a run of one pixel, with
        // a step of (0, 0), ends after one line.
        if (to == last)
            return lines;
    }
}

void drawLines(TCanvas &canvas, const Lines &lines)
{
    canvas.Pen = {clBlack, psSolid};
    for (const QPolygon &polyline : lines) {
        // LineTo leaves out its end point, but the next LineTo starts there, so inner corners are
        // painted and just the last point of the polyline stays free.
        canvas.MoveTo(polyline.first().x(), polyline.first().y());
        for (const QPoint &point : polyline.mid(1))
            canvas.LineTo(point.x(), point.y());
    }
}

// Each segment of the polylines on its own.
Lines segmentsOf(const Lines &polylines)
{
    Lines segments;
    for (const QPolygon &polyline : polylines) {
        for (qsizetype i = 1; i < polyline.size(); ++i)
            segments << line(polyline[i - 1], polyline[i]);
    }
    return segments;
}

bool painted(TBitmap &bitmap, QPoint at)
{
    return bitmap.Canvas().Pixel(at.x(), at.y()) == clBlack;
}

QStringList figureArt(TQor_ButtonType type, int width, int height, int specSize)
{
    TBitmap bitmap(width, height);
    DrawButtonFigure(bitmap.Canvas(), type, width, height, specSize);
    return PixelArt(bitmap, {{clWhite, '.'}, {clBlack, '#'}});
}

// A glyph 6 x 4 in the key colour of its bottom-left pixel, inked at (0, 0) and (5, 2).
void inkedGlyph(TBitmap &glyph)
{
    glyph.SetSize(6, 4);
    glyph.Canvas().Brush = {glyphKey, bsSolid};
    glyph.Canvas().FillRect({0, 0, 6, 4});
    // The ink keeps off the bottom row, so the bottom-left pixel (0, 3) stays in the key colour.
    // Two ink pixels show where the glyph landed and that it was not scaled.
    glyph.Canvas().SetPixel(0, 0, glyphInk);
    glyph.Canvas().SetPixel(5, 2, glyphInk);
}

QList<QPoint> pixelsOf(TBitmap &bitmap, TColor color)
{
    QList<QPoint> found;
    for (int y = 0; y < bitmap.Height(); ++y) {
        for (int x = 0; x < bitmap.Width(); ++x) {
            if (bitmap.Canvas().Pixel(x, y) == color)
                found << QPoint(x, y);
        }
    }
    return found;
}

// The measure of a button's caption font.
struct TCaptionMetrics
{
    int EmptyHeight;
    int TextWidth;
};

TCaptionMetrics captionMetrics(const std::string &text)
{
    TQor_Button button;
    TBitmap bitmap(1, 1);
    bitmap.Canvas().Font = button.InfoStyle().Font();
    return {bitmap.Canvas().TextHeight(""), bitmap.Canvas().TextWidth(text)};
}

// What settingsRepaint writes.
enum class TButtonSetting
{
    NewButtonType,
    SameButtonType,
    NewSpecSize,
    SameSpecSize,
    SameGlyph,
    GlyphStyle,
    ModalResult
};

} // namespace

Q_DECLARE_METATYPE(TButtonSetting)

class tst_Qor_Button : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void figureLines_data();
    void figureLines();
    void axisAlignedFigures_data();
    void axisAlignedFigures();
    void arrowFansFillTheTriangle_data();
    void arrowFansFillTheTriangle();

    void defaults();
    void faceFollowsState_data();
    void faceFollowsState();
    void faceShowsCaptionOrFigure_data();
    void faceShowsCaptionOrFigure();
    void glyphPlacement_data();
    void glyphPlacement();
    void emptyGlyphDrawsNothing();
    void roundedCornersShowTheWindowColour();
    void settingsRepaint_data();
    void settingsRepaint();

    void clickHandsModalResultToTheWindow_data();
    void clickHandsModalResultToTheWindow();
    void clickOutsideAWindowStillClicks();
    void modalClickEndsTheLoop();
    void onClickTakingBackTheResultKeepsTheLoop();

private:
    // A shown window holding one button with flat, predictable faces.
    TQor_Button *showButton(int width, int height);

    std::unique_ptr<TForm> m_form;
};

void tst_Qor_Button::init()
{
    ParkCursor();
}

void tst_Qor_Button::cleanup()
{
    m_form.reset();
    ParkCursor();
}

TQor_Button *tst_Qor_Button::showButton(int width, int height)
{
    // The three fills stand for normal, mouse inside and pressed; the frame is the same for all
    // three, so a frame pixel can be checked without knowing the state.
    return ShowInWindow<TQor_Button>(
        m_form, width, height, {{clientFill, mouseFill, pressFill}, {clientFrame, clientFrame, clientFrame}});
}

// Every figure against its line table; lines leave out their end point.
void tst_Qor_Button::figureLines_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::addColumn<int>("specSize");
    QTest::addColumn<Lines>("lines");

    // Halves are cut to whole numbers. Left is 52 / 2 - 8 / 2 = 22, top 21 / 2 - 8 / 2 = 6, bottom
    // 6 + 8 = 14, and the right end 22 + 8 + 1 = 31. Each stroke of the cross is two lines, the
    // second one pixel shorter at either end.
    QTest::newRow("close of the options window") << int(btClose) << 52 << 21 << 8
                                                 << Lines{line({22, 14}, {31, 6}), line({23, 14}, {30, 6}),
                                                          line({22, 7}, {31, 15}), line({23, 7}, {30, 15})};
    // The far side is counted from the near one and not mirrored about the centre: left 10 - 2 =
    // 8, top 7 - 2 = 5, bottom 5 + 5 = 10, right end 8 + 5 + 1 = 14.
    QTest::newRow("close, odd size") << int(btClose) << 20 << 15 << 5
                                     << Lines{line({8, 10}, {14, 5}), line({9, 10}, {13, 5}),
                                              line({8, 6}, {14, 11}), line({9, 6}, {13, 11})};
    QTest::newRow("maximize") << int(btMaximize) << 20 << 20 << 8
                              << Lines{line({8, 6}, {14, 6}),
                                       line({8, 7}, {14, 7}),
                                       line({14, 6}, {14, 12}),
                                       line({6, 9}, {13, 9}),
                                       line({6, 10}, {13, 10}),
                                       QPolygon({{6, 10}, {6, 14}, {12, 14}, {12, 10}})};
    // The bar starts at 20 / 2 - 12 / 2 = 4 and lies a quarter of the size below the centre, at 21
    // / 2 + 12 / 4 = 13; its length stays 8.
    QTest::newRow("minimize below the centre")
        << int(btMinimize) << 20 << 21 << 12 << Lines{line({4, 13}, {12, 13}), line({4, 14}, {12, 14})};
    QTest::newRow("normal") << int(btNormal) << 20 << 20 << 8
                            << Lines{line({6, 7}, {15, 7}), line({6, 8}, {15, 8}),
                                     QPolygon({{6, 8}, {6, 14}, {14, 14}, {14, 8}})};
    QTest::newRow("up arrow, even height")
        << int(btUpArrow) << 20 << 20 << 8 << fan({10, 6}, {6, 14}, {14, 14});
    // The top stays at 21 / 2 - 8 / 2 = 6 and the base moves to 21 - 6 = 15, so the extra pixel of
    // height makes the arrow taller. The down arrow below swaps apex and base on the same two
    // rows.
    QTest::newRow("up arrow, odd height")
        << int(btUpArrow) << 20 << 21 << 8 << fan({10, 6}, {6, 15}, {14, 15});
    QTest::newRow("down arrow, odd height")
        << int(btDownArrow) << 20 << 21 << 8 << fan({10, 15}, {6, 6}, {14, 6});
    QTest::newRow("down arrow, odd size")
        << int(btDownArrow) << 20 << 20 << 7 << fan({10, 13}, {7, 7}, {14, 7});
    QTest::newRow("left arrow, even height")
        << int(btLeftArrow) << 20 << 20 << 8 << fan({6, 10}, {14, 7}, {14, 15});
    // An odd height lowers the apex to 11 but leaves the far side at 7 to 15. The right arrow's
    // far side runs from 6 to 14, one pixel higher than the left arrow's at either height.
    QTest::newRow("left arrow, odd height")
        << int(btLeftArrow) << 20 << 21 << 8 << fan({6, 11}, {14, 7}, {14, 15});
    QTest::newRow("right arrow, even height")
        << int(btRightArrow) << 20 << 20 << 8 << fan({14, 10}, {6, 6}, {6, 14});
    QTest::newRow("right arrow, odd height")
        << int(btRightArrow) << 20 << 21 << 8 << fan({14, 11}, {6, 6}, {6, 14});
    // Centre (41, 16) and half size 6 give the points: left 35, bottom 22, right 47 and top 10.
    // The second polyline is the first moved one pixel to the right, for a stroke two pixels wide.
    QTest::newRow("check of the alarm editor")
        << int(btCheck) << 83 << 32 << 12
        << Lines{QPolygon({{35, 16}, {41, 22}, {47, 10}}), QPolygon({{36, 16}, {42, 22}, {48, 10}})};
    QTest::newRow("plus") << int(btPlus) << 20 << 20 << 8
                          << Lines{line({6, 10}, {14, 10}), line({6, 9}, {14, 9}), line({10, 6}, {10, 14}),
                                   line({9, 6}, {9, 14})};
    // Here 21 / 2 - 9 / 2 = 6 and the arms end before 6 + 9 = 15, so they are 9 pixels long; the
    // second line of each arm lies above or to the left of the centre line.
    QTest::newRow("plus, odd size") << int(btPlus) << 21 << 21 << 9
                                    << Lines{line({6, 10}, {15, 10}), line({6, 9}, {15, 9}),
                                             line({10, 6}, {10, 15}), line({9, 6}, {9, 15})};
    for (const TQor_ButtonType arrow : {btUpArrow, btDownArrow, btLeftArrow, btRightArrow}) {
        for (const int specSize : {-1, -6})
            QTest::addRow("arrow %d with size %d draws nothing", int(arrow), specSize)
                << int(arrow) << 20 << 20 << specSize << Lines{};
    }
    QTest::newRow("slider draws nothing") << int(btSlider) << 20 << 20 << 8 << Lines{};
    QTest::newRow("none draws nothing") << int(btNone) << 20 << 20 << 8 << Lines{};
    QTest::newRow("common draws nothing") << int(btCommon) << 20 << 20 << 8 << Lines{};
}

void tst_Qor_Button::figureLines()
{
    QFETCH(int, type);
    QFETCH(int, width);
    QFETCH(int, height);
    QFETCH(int, specSize);
    QFETCH(Lines, lines);

    TBitmap figure(width, height);
    DrawButtonFigure(figure.Canvas(), TQor_ButtonType(type), width, height, specSize);

    TBitmap expected(width, height);
    drawLines(expected.Canvas(), lines);
    QCOMPARE(PixelDifferences(figure, expected), QStringList());

    // Both bitmaps were drawn by the same canvas, so a canvas that painted end points would still
    // make them match. The checks below pin that rule for each segment by itself.
    const Lines segments = segmentsOf(lines);
    QRect bounds;
    for (qsizetype i = 0; i < segments.size(); ++i) {
        QVERIFY2(painted(figure, segments[i].first()),
                 qPrintable(QStringLiteral("start of segment %1").arg(i)));
        // An end point may be painted if another segment runs through it, as at (14, 6) in
        // btMaximize, so the other segments are drawn alone to find that out. Taking the segment
        // out by its index keeps an equal one in the list.
        Lines others = segments;
        others.removeAt(i);
        TBitmap otherLines(width, height);
        drawLines(otherLines.Canvas(), others);
        const QPoint end = segments[i].last();
        if (!painted(otherLines, end))
            QVERIFY2(!painted(figure, end), qPrintable(QStringLiteral("end of segment %1").arg(i)));
        bounds |= segments[i].boundingRect();
    }
    for (const QPoint &at : pixelsOf(figure, clBlack))
        QVERIFY2(bounds.contains(at), qPrintable(QStringLiteral("%1,%2 outside").arg(at.x()).arg(at.y())));
}

// The window outlines and the bars have a fixed size; SpecSize only moves them.
void tst_Qor_Button::axisAlignedFigures_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("specSize");
    QTest::addColumn<QStringList>("art");

    const QString blank(12, '.');
    QTest::newRow("maximize") << int(btMaximize) << 8
                              << QStringList{blank,          blank,          "....#######.", "....#######.",
                                             "..........#.", "..#######.#.", "..#######.#.", "..#.....#.#.",
                                             "..#.....#...", "..#.....#...", "..#######...", blank};
    QTest::newRow("minimize") << int(btMinimize) << 8
                              << QStringList{blank, blank, blank,          blank,          blank, blank,
                                             blank, blank, "..########..", "..########..", blank, blank};
    QTest::newRow("minimize, smaller size")
        << int(btMinimize) << 4 << QStringList{blank, blank,          blank,          blank, blank, blank,
                                               blank, "....########", "....########", blank, blank, blank};
    QTest::newRow("normal") << int(btNormal) << 8
                            << QStringList{blank,          blank,          blank,          "..#########.",
                                           "..#########.", "..#.......#.", "..#.......#.", "..#.......#.",
                                           "..#.......#.", "..#.......#.", "..#########.", blank};
    // The plus, unlike the window figures, grows with SpecSize: 8 gives arms 8 pixels long, 4
    // gives 4, both two pixels thick on columns and rows 5 and 6.
    QTest::newRow("plus") << int(btPlus) << 8
                          << QStringList{blank,          blank,          ".....##.....", ".....##.....",
                                         ".....##.....", "..########..", "..########..", ".....##.....",
                                         ".....##.....", ".....##.....", blank,          blank};
    QTest::newRow("plus, smaller size")
        << int(btPlus) << 4
        << QStringList{blank,          blank,          blank, blank, ".....##.....", "....####....",
                       "....####....", ".....##.....", blank, blank, blank,          blank};
}

void tst_Qor_Button::axisAlignedFigures()
{
    QFETCH(int, type);
    QFETCH(int, specSize);
    QFETCH(QStringList, art);
    QCOMPARE(figureArt(TQor_ButtonType(type), 12, 12, specSize), art);
}

// Up and down arrows have no gap in any row, left and right arrows none in any column.
void tst_Qor_Button::arrowFansFillTheTriangle_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::addColumn<int>("specSize");

    for (const TQor_ButtonType arrow : {btUpArrow, btDownArrow, btLeftArrow, btRightArrow}) {
        QTest::addRow("arrow %d, size 8", int(arrow)) << int(arrow) << 20 << 20 << 8;
        // For up and down arrows, height and size must be both even or both odd for the run count
        // to equal the size: by the table of figureLines an up arrow of size 8 in a height of 21
        // covers rows 6 to 14, nine of them.
        QTest::addRow("arrow %d, size 15 odd height", int(arrow)) << int(arrow) << 31 << 29 << 15;
    }
}

void tst_Qor_Button::arrowFansFillTheTriangle()
{
    QFETCH(int, type);
    QFETCH(int, width);
    QFETCH(int, height);
    QFETCH(int, specSize);
    // Turns the picture so that a run crosses the arrow from side to side: a row for up and down,
    // a column for left and right.
    const bool rows = type == btUpArrow || type == btDownArrow;
    const QStringList art = figureArt(TQor_ButtonType(type), width, height, specSize);
    QStringList runs;
    for (int i = 0; i < (rows ? height : width); ++i) {
        QString run;
        for (int j = 0; j < (rows ? width : height); ++j)
            run += rows ? art[i][j] : art[j][i];
        runs << run;
    }
    int paintedRuns = 0;
    for (const QString &run : runs) {
        // Dots are stripped at the ends only, so one that is left is a gap: ..###.. becomes ###,
        // while .#.#. becomes #.# and fails. Runs of dots alone lie outside the arrow and are not
        // counted.
        const QString trimmed = QString(run).remove(QRegularExpression("^\\.+|\\.+$"));
        if (trimmed.isEmpty())
            continue;
        ++paintedRuns;
        QVERIFY2(!trimmed.contains('.'), qPrintable(art.join('\n')));
    }
    // The fan reaches from the apex to the far side.
    QCOMPARE(paintedRuns, specSize);
}

void tst_Qor_Button::defaults()
{
    // settingsRepaint relies on some of these values: btCommon, size 8 and the empty glyph are
    // what its rows set again as the same value, and its glyph margin of 4 is a change because the
    // default is 0.
    TQor_Button button;
    QCOMPARE(button.InfoStyle().Text(), std::string("Qor button"));
    QVERIFY(button.InfoStyle().Visible());
    QCOMPARE(button.InfoStyle().Margin(), 10);
    QCOMPARE(button.InfoStyle().Position(), ipCenter);
    QCOMPARE(button.InfoStyle().Font().Name, std::string("Tahoma"));
    QVERIFY(!button.InfoStyle().Collapse());
    QVERIFY(HasButtonLooks(button));
    QVERIFY(button.MouseReaction());
    QVERIFY(button.PressReaction());
    QVERIFY(!button.TurboMode());
    QCOMPARE(button.ButtonType(), btCommon);
    QCOMPARE(button.SpecSize(), 8);
    QCOMPARE(button.ModalResult(), mrNone);
    QVERIFY(button.Glyph().Empty());
    QVERIFY(button.GlyphStyle().Visible());
    QCOMPARE(button.GlyphStyle().Position(), gpCenter);
    QCOMPARE(button.GlyphStyle().Margin(), 0);
    QCOMPARE(button.size(), QSize(100, 39));
}

// PressStyle while pressed, also with the mouse inside; else MouseStyle while inside.
void tst_Qor_Button::faceFollowsState_data()
{
    QTest::addColumn<bool>("mouseInside");
    QTest::addColumn<bool>("pressed");
    QTest::addColumn<int>("fill");

    QTest::newRow("normal") << false << false << int(clientFill);
    QTest::newRow("mouse inside") << true << false << int(mouseFill);
    QTest::newRow("pressed") << false << true << int(pressFill);
    QTest::newRow("pressed with the mouse inside") << true << true << int(pressFill);
}

void tst_Qor_Button::faceFollowsState()
{
    QFETCH(bool, mouseInside);
    QFETCH(bool, pressed);
    QFETCH(int, fill);
    TQor_Button *button = showButton(60, 30);
    // Without caption and figure the centre pixel shows the plain fill.
    button->SetButtonType(btNone);
    if (mouseInside)
        QTest::mouseMove(button, QPoint(30, 15));
    if (pressed)
        QTest::mousePress(button, Qt::LeftButton, {}, QPoint(30, 15));
    QCOMPARE(button->MouseInside(), mouseInside);
    QCOMPARE(button->Pressed(), pressed);
    TBitmap face;
    GrabWidget(button, face);
    // Released after the grab, which needs the pressed face, and before the pixel checks, so a
    // wrong colour does not leave the button held down.
    if (pressed)
        QTest::mouseRelease(button, Qt::LeftButton, {}, QPoint(30, 15));
    QCOMPARE(face.Canvas().Pixel(30, 15), TColor(fill));
    QCOMPARE(face.Canvas().Pixel(0, 0), clientFrame);
}

// Every type but btCommon shows its figure and never the caption; the face below is the
// style's fill and frame.
void tst_Qor_Button::faceShowsCaptionOrFigure_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::addColumn<int>("specSize");
    QTest::addColumn<bool>("captionVisible");

    QTest::newRow("close with a visible caption shows only the cross")
        << int(btClose) << 52 << 21 << 8 << true;
    QTest::newRow("check of the alarm editor") << int(btCheck) << 83 << 32 << 12 << true;
    QTest::newRow("slider: the face only") << int(btSlider) << 60 << 30 << 8 << true;
    QTest::newRow("none: the face only") << int(btNone) << 60 << 30 << 8 << true;
    QTest::newRow("caption") << int(btCommon) << 100 << 39 << 8 << true;
    QTest::newRow("hidden caption: the face only") << int(btCommon) << 100 << 39 << 8 << false;
}

void tst_Qor_Button::faceShowsCaptionOrFigure()
{
    QFETCH(int, type);
    QFETCH(int, width);
    QFETCH(int, height);
    QFETCH(int, specSize);
    QFETCH(bool, captionVisible);
    TQor_Button *button = showButton(width, height);
    button->SetButtonType(TQor_ButtonType(type));
    button->SetSpecSize(specSize);
    button->InfoStyle().SetVisible(captionVisible);
    button->InfoStyle().SetText("Apply");

    TBitmap expected(width, height);
    PaintCanvasStyle(expected, button->ClientStyle(), 1);
    TCanvas &canvas = expected.Canvas();
    // With a clear brush TextOut leaves the fill behind the letters as it is.
    canvas.Brush.Style = bsClear;
    canvas.Font = button->InfoStyle().Font();
    if (type == btCommon && captionVisible) {
        const TQor_CaptionLayout caption =
            TQor_Caption::Layout(canvas, button->InfoStyle(), width, height, width);
        canvas.TextOut(caption.X, caption.Y, caption.Text);
    }
    // Needs no condition: for btCommon, btNone and btSlider it draws nothing, as figureLines
    // checks.
    DrawButtonFigure(canvas, TQor_ButtonType(type), width, height, specSize);
    TBitmap face;
    GrabWidget(button, face);
    QCOMPARE(PixelDifferences(face, expected), QStringList());
}

// The glyph's top-left corner from its position, its margin and the caption's anchor; the
// colour of its bottom-left pixel is left out.
void tst_Qor_Button::glyphPlacement_data()
{
    QTest::addColumn<int>("position");
    QTest::addColumn<bool>("caption");
    QTest::addColumn<bool>("styleVisible");
    QTest::addColumn<QPoint>("topLeft");

    // A button 60 x 40, a glyph 6 x 4 with margin 3. Without a caption the anchor is the centre
    // (30, 20) and the text is empty; the caption "Ab" sits at the left margin 10.
    const TCaptionMetrics metrics = captionMetrics("Ab");
    // The caption is centred by the height of an empty text, cut to whole pixels: a height of 15
    // would give 20 - 7 = 13.
    const int captionTop = 20 - metrics.EmptyHeight / 2;
    // The anchor less margin and glyph width, 30 - 3 - 6 = 21; the top centres the glyph, 20 - 4 /
    // 2 = 18.
    QTest::newRow("left of the centre") << int(gpLeft) << false << true << QPoint(21, 18);
    QTest::newRow("right of the centre") << int(gpRight) << false << true << QPoint(33, 18);
    QTest::newRow("centre") << int(gpCenter) << false << true << QPoint(27, 18);
    // The anchor less margin and glyph height, 20 - 3 - 4 = 13. Above and below, the glyph stays
    // centred across the button at 30 - 6 / 2 = 27, with a caption too.
    QTest::newRow("above the centre") << int(gpTop) << false << true << QPoint(27, 13);
    // The text's height counts even when the text is empty, so the glyph starts that height plus
    // the margin below the centre line.
    QTest::newRow("below the empty text")
        << int(gpBottom) << false << true << QPoint(27, 20 + metrics.EmptyHeight + 3);
    // The caption starts at 10, so 10 - 3 - 6 = 1; on the right it is 10 + 3 = 13 plus the text's
    // width.
    QTest::newRow("left of the caption") << int(gpLeft) << true << true << QPoint(1, 18);
    QTest::newRow("right of the caption")
        << int(gpRight) << true << true << QPoint(13 + metrics.TextWidth, 18);
    QTest::newRow("centre ignores the caption") << int(gpCenter) << true << true << QPoint(27, 18);
    QTest::newRow("above the caption") << int(gpTop) << true << true << QPoint(27, captionTop - 7);
    QTest::newRow("below the caption")
        << int(gpBottom) << true << true << QPoint(27, captionTop + metrics.EmptyHeight + 3);
    QTest::newRow("a hidden glyph style still shows the glyph")
        << int(gpCenter) << false << false << QPoint(27, 18);
}

void tst_Qor_Button::glyphPlacement()
{
    QFETCH(int, position);
    QFETCH(bool, caption);
    QFETCH(bool, styleVisible);
    QFETCH(QPoint, topLeft);
    TQor_Button *button = showButton(60, 40);
    button->SetButtonType(caption ? btCommon : btNone);
    button->InfoStyle().SetText("Ab");
    button->InfoStyle().SetPosition(ipLeft);
    button->GlyphStyle().SetPosition(TQor_GlyphPosition(position));
    button->GlyphStyle().SetMargin(3);
    button->GlyphStyle().SetVisible(styleVisible);
    TBitmap glyph;
    inkedGlyph(glyph);
    button->SetGlyph(glyph);

    TBitmap face;
    GrabWidget(button, face);
    // Top-left ink first, since pixelsOf reads from the top. Two hits at this distance also show
    // that the glyph is drawn once and at its own size.
    QCOMPARE(pixelsOf(face, glyphInk), QList<QPoint>({topLeft, topLeft + QPoint(5, 2)}));
    QCOMPARE(pixelsOf(face, glyphKey), QList<QPoint>());
}

void tst_Qor_Button::emptyGlyphDrawsNothing()
{
    TQor_Button *button = showButton(60, 40);
    button->SetButtonType(btNone);
    TBitmap glyph;
    inkedGlyph(glyph);
    // A glyph with ink is set first, so the test also shows that an empty one takes its place.
    button->SetGlyph(glyph);
    button->SetGlyph(TBitmap());
    QVERIFY(button->Glyph().Empty());

    TBitmap expected(60, 40);
    PaintCanvasStyle(expected, button->ClientStyle(), 1);
    TBitmap face;
    GrabWidget(button, face);
    QCOMPARE(PixelDifferences(face, expected), QStringList());
}

// Without TurboMode the background erase fills the corners outside the rounded face.
void tst_Qor_Button::roundedCornersShowTheWindowColour()
{
    TQor_Button *button = showButton(60, 30);
    m_form->SetColor(0x3366CC);
    button->SetButtonType(btNone);
    button->ClientStyle().SetRounded(true);
    button->ClientStyle().SetEllipse(10);
    TBitmap expected(60, 30);
    // The returned region is the rounded face. Inside it the button must match the bitmap; the
    // corners lie outside, where the bitmap knows nothing of the window's colour, so they are
    // checked one by one.
    const TRegion rounded = PaintCanvasStyle(expected, button->ClientStyle(), 1);
    TBitmap face;
    GrabWidget(button, face);
    QCOMPARE(PixelDifferences(face, expected, rounded), QStringList());
    for (const QPoint corner : {QPoint(0, 0), QPoint(59, 0), QPoint(0, 29), QPoint(59, 29)}) {
        QVERIFY(!rounded.Contains(corner.x(), corner.y()));
        QCOMPARE(face.Canvas().Pixel(corner.x(), corner.y()), TColor(0x3366CC));
    }
}

// ButtonType and SpecSize repaint only on a change; a glyph always; a glyph style setting on a
// change; ModalResult never.
void tst_Qor_Button::settingsRepaint_data()
{
    QTest::addColumn<TButtonSetting>("setting");
    QTest::addColumn<int>("paints");

    QTest::newRow("new button type") << TButtonSetting::NewButtonType << 1;
    QTest::newRow("same button type") << TButtonSetting::SameButtonType << 0;
    QTest::newRow("new size") << TButtonSetting::NewSpecSize << 1;
    QTest::newRow("same size") << TButtonSetting::SameSpecSize << 0;
    QTest::newRow("the same empty glyph again") << TButtonSetting::SameGlyph << 1;
    QTest::newRow("glyph margin") << TButtonSetting::GlyphStyle << 1;
    QTest::newRow("modal result") << TButtonSetting::ModalResult << 0;
}

void tst_Qor_Button::settingsRepaint()
{
    QFETCH(TButtonSetting, setting);
    QFETCH(int, paints);
    auto *button =
        ShowInWindow<TPaintCounting<TQor_Button>>(m_form, 60, 30, {{clWhite, clWhite, clWhite}, {}});
    // Showing the window can leave paints pending; they must be done before the counter is
    // cleared, or they would count for the setting.
    QCoreApplication::processEvents();
    button->Paints = 0;
    switch (setting) {
    case TButtonSetting::NewButtonType:
        button->SetButtonType(btPlus);
        break;
    case TButtonSetting::SameButtonType:
        button->SetButtonType(btCommon);
        break;
    case TButtonSetting::NewSpecSize:
        button->SetSpecSize(12);
        break;
    case TButtonSetting::SameSpecSize:
        button->SetSpecSize(8);
        break;
    case TButtonSetting::SameGlyph:
        button->SetGlyph(TBitmap());
        break;
    case TButtonSetting::GlyphStyle:
        button->GlyphStyle().SetMargin(4);
        break;
    case TButtonSetting::ModalResult:
        button->SetModalResult(mrOk);
        break;
    }
    // A repaint asked for with update() waits in the event queue, so the events have to run before
    // Paints is read.
    QCoreApplication::processEvents();
    QCOMPARE(button->Paints, paints);
}

void tst_Qor_Button::clickHandsModalResultToTheWindow_data()
{
    QTest::addColumn<int>("buttonResult");
    QTest::addColumn<int>("windowResult");

    QTest::newRow("result 3 into a window at 0") << 3 << int(mrNone);
    QTest::newRow("result 0 resets the window's result") << int(mrNone) << 7;
    QTest::newRow("cancel over ok") << int(mrCancel) << int(mrOk);
}

// OnClick sees the window's result already set, also when it is 0.
void tst_Qor_Button::clickHandsModalResultToTheWindow()
{
    QFETCH(int, buttonResult);
    QFETCH(int, windowResult);
    TQor_Button *button = showButton(60, 30);
    button->SetModalResult(buttonResult);
    m_form->SetModalResult(windowResult);
    QList<int> seen;
    button->OnClick = [&](TObject *sender) {
        QCOMPARE(sender, static_cast<TObject *>(button));
        seen << m_form->ModalResult();
    };
    QTest::mouseClick(button, Qt::LeftButton);
    QCOMPARE(seen, QList<int>{buttonResult});
    QCOMPARE(m_form->ModalResult(), buttonResult);
}

void tst_Qor_Button::clickOutsideAWindowStillClicks()
{
    // A plain QWidget and not a TForm, so no such window is there to take the modal result;
    // OnClick must run all the same.
    QWidget window;
    auto *button = new TQor_Button(&window);
    button->SetModalResult(mrOk);
    int clicks = 0;
    button->OnClick = [&](TObject *) { ++clicks; };
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QTest::mouseClick(button, Qt::LeftButton);
    QCOMPARE(clicks, 1);
}

void tst_Qor_Button::modalClickEndsTheLoop()
{
    TQor_Button *button = showButton(60, 30);
    m_form->hide();
    button->SetModalResult(mrCancel);
    // Queued before ShowModal, which does not return until the loop ends; the click runs inside
    // that loop.
    QTimer::singleShot(0, button, [button] { QTest::mouseClick(button, Qt::LeftButton); });
    // Only a guard against a loop that never ends.
    QTimer::singleShot(20000, m_form.get(), [this] { m_form->SetModalResult(99); });
    QCOMPARE(m_form->ShowModal(), mrCancel);
    QVERIFY(!m_form->isVisible());
}

// The first click takes its result back in OnClick; the loop goes on until the second.
void tst_Qor_Button::onClickTakingBackTheResultKeepsTheLoop()
{
    TQor_Button *button = showButton(60, 30);
    m_form->hide();
    button->SetModalResult(mrOk);
    QList<bool> modalAtClick;
    button->OnClick = [&](TObject *) {
        modalAtClick << m_form->IsModal();
        if (modalAtClick.size() == 1) {
            // OnClick runs after the window has taken mrOk, so this clears it again before the
            // loop can act on it. Only the first click does so; the second leaves mrOk in place
            // and ends the loop.
            m_form->SetModalResult(mrNone);
            QTimer::singleShot(0, button, [button] { QTest::mouseClick(button, Qt::LeftButton); });
        }
    };
    QTimer::singleShot(0, button, [button] { QTest::mouseClick(button, Qt::LeftButton); });
    // 99 is no expected result, so a loop that hangs ends in a failed comparison. The form is the
    // timer's context object, so the timer dies with it and the lambda cannot run once cleanup has
    // deleted the form.
    QTimer::singleShot(20000, m_form.get(), [this] { m_form->SetModalResult(99); });
    QCOMPARE(m_form->ShowModal(), mrOk);
    QCOMPARE(modalAtClick, QList<bool>({true, true}));
}

QTEST_MAIN(tst_Qor_Button)
#include "tst_Qor_Button.moc"
