/*
 * Checks the drawing functions pixel by pixel on in-memory bitmaps: gradients, mirrored gradients,
 * flat fills, frames, and the region PaintCanvasStyle returns. The style tests fill in a
 * TQor_CanvasStyle, paint it, and compare the result with text art or literal colours. A TColor
 * holds red in its lowest byte, so 15004132 (0xE4F1E4) is RGB 228, 241, 228. The expected gradient
 * values fit one scheme: 128 bands, where band i starts at round(i * (size - 1) / 128) and has
 * gone i/128 of the way to the end colour.
 */
#include "Bitmap.h"
#include "PixelArt.h"
#include "Qor_DrawStyle.h"

#include <QtTest>

namespace {

constexpr TColor fillColor = 0x00C0FF;
constexpr TColor frameColor = 0x400000;
// Painted before drawing, so that untouched pixels can be recognised; it must differ from the
// colours under test.
constexpr TColor marker = 0x123456;

// The red values of column 0, top to bottom.
QList<int> redColumn(TBitmap &bitmap)
{
    // Red alone identifies a band, because the gradients read this way run from black to RGB 128,
    // 0, 0.
    QList<int> reds;
    for (int y = 0; y < bitmap.Height(); ++y)
        reds += RedOf(bitmap.Canvas().Pixel(0, y));
    return reds;
}

TColor pixel(TBitmap &bitmap, int x, int y)
{
    return bitmap.Canvas().Pixel(x, y);
}

void fill(TBitmap &bitmap, TColor color)
{
    bitmap.Canvas().Brush.Color = color;
    bitmap.Canvas().FillRect({0, 0, bitmap.Width(), bitmap.Height()});
}

// A flat style in fillColor with a frame in frameColor.
void flatStyle(TQor_CanvasStyle &style)
{
    // The gradient stays at its default gNone, and the frame at visible, four sides, width 1.
    style.SetColor(fillColor);
    style.BorderStyle().SetColor(frameColor);
}

} // namespace

Q_DECLARE_METATYPE(TQor_BorderStyleValues)

class tst_Qor_DrawStyle : public QObject
{
    Q_OBJECT

private slots:
    void verticalGradient_data();
    void verticalGradient();
    void horizontalGradientBands();
    void mirroredHalvesMeetAtTheMiddle();
    void verticalSplit();
    void clNoneRules();
    void flatFillTakesSystemColours();
    void squareFrames_data();
    void squareFrames();
    void roundedFrames_data();
    void roundedFrames();
    void roundedWithoutEllipseIsSquare();
    void emptyBitmap();
};

// Each row shows the last band that reaches it; exact halves go to the even neighbour, and the
// end value is not reached.
void tst_Qor_DrawStyle::verticalGradient_data()
{
    QTest::addColumn<int>("height");
    QTest::addColumn<QList<int>>("reds");

    // With 9 rows a band advances 8/128 of a row. Band 8 starts at 0.5, which rounds to the even
    // 0, so row 0 ends as 8. Band 24 starts at 1.5 and goes to row 2, so row 1 ends as 23.
    QTest::newRow("9 rows") << 9 << QList<int>{8, 23, 40, 55, 72, 87, 104, 119, 127};
    QTest::newRow("29 rows") << 29
                             << QList<int>{2,  6,  11, 15, 20, 25, 29, 34,  38,  43,  48,  52,  57,  61, 66,
                                           70, 75, 79, 84, 89, 93, 98, 102, 107, 112, 116, 121, 125, 127};
    // The span is 0 here, so all bands land on the one row and the last, 127, remains.
    QTest::newRow("1 row") << 1 << QList<int>{127};
}

void tst_Qor_DrawStyle::verticalGradient()
{
    QFETCH(int, height);
    QFETCH(QList<int>, reds);
    // The spare row above and below keeps the marker, which shows that the rectangle's bottom edge
    // is exclusive.
    TBitmap bitmap(2, height + 2);
    fill(bitmap, marker);

    DrawGradient(bitmap.Canvas(), RGBColor(0, 0, 0), RGBColor(128, 0, 0), {0, 1, 2, height + 1}, false);

    QCOMPARE(pixel(bitmap, 1, 0), marker);
    QCOMPARE(pixel(bitmap, 1, height + 1), marker);
    QList<int> drawn = redColumn(bitmap).mid(1, height);
    QCOMPARE(drawn, reds);
    // DrawGradient leaves pen and brush in the colour of the last band, so a caller that draws
    // afterwards must set its own.
    QCOMPARE(bitmap.Canvas().Pen.Color, RGBColor(127, 0, 0));
    QCOMPARE(bitmap.Canvas().Brush.Color, RGBColor(127, 0, 0));
}

void tst_Qor_DrawStyle::horizontalGradientBands()
{
    TBitmap bitmap(360, 29);
    fill(bitmap, marker);

    DrawGradient(bitmap.Canvas(), 15004132, 11852468, {0, 0, 355, 29}, true);

    // A band advances 354/128, about 2.77 columns. Band 1 is 228 - 0.375, still 228 after
    // rounding; band 2 is the first with red 227 and starts at column 6.
    for (int x = 0; x <= 4; ++x)
        QCOMPARE(pixel(bitmap, x, 14), RGBColor(228, 241, 228));
    QCOMPARE(pixel(bitmap, 10, 0), RGBColor(227, 240, 227));
    QCOMPARE(pixel(bitmap, 350, 28), RGBColor(181, 218, 181));
    // Band 127 starts at 351.2 and reaches the end colour only through rounding: 228 - 47.6 gives
    // 180.
    for (int x = 351; x <= 354; ++x)
        QCOMPARE(pixel(bitmap, x, 28), RGBColor(180, 218, 180));
    QCOMPARE(pixel(bitmap, 355, 0), marker);
}

// The main window's caption colours: light at both ends, dark in the middle.
void tst_Qor_DrawStyle::mirroredHalvesMeetAtTheMiddle()
{
    TBitmap bitmap(710, 29);
    fill(bitmap, marker);
    TQor_CanvasStyle style;
    // The stored styler has to be sCustom: Apply sets it after the colours and the gradient, and a
    // preset would replace both.
    style.Apply({15004132, 11852468, 11852468, 15004132, {}, gVistaHorizontal, sCustom, false, 0});
    style.BorderStyle().SetVisible(false);

    PaintCanvasStyle(bitmap, style, 2);

    TBitmap left(355, 29);
    DrawGradient(left.Canvas(), 15004132, 11852468, {0, 0, 355, 29}, true);
    for (int x = 0; x < 355; ++x)
        QCOMPARE(pixel(bitmap, x, 7), pixel(left, x, 7));
    QCOMPARE(pixel(bitmap, 0, 0), RGBColor(228, 241, 228));
    QCOMPARE(pixel(bitmap, 354, 0), RGBColor(180, 218, 180));
    // The right half starts from the mirror colour, equal to the left half's end colour, so
    // columns 354 and 355 match.
    QCOMPARE(pixel(bitmap, 355, 0), RGBColor(180, 218, 180));
    QCOMPARE(pixel(bitmap, 709, 28), RGBColor(228, 241, 228));
    for (int y = 0; y < 29; ++y)
        QVERIFY(pixel(bitmap, 500, y) != marker);
}

void tst_Qor_DrawStyle::verticalSplit()
{
    // The last argument true means a top and a bottom half here, whereas in DrawGradient true
    // means left to right. In the upper 4 rows a band advances 3/128 of a row, so band 21, at
    // 0.49, is the last one on row 0.
    TBitmap bitmap(3, 9);
    DrawMirrorGradient(bitmap.Canvas(), {0, 0, 3, 9}, RGBColor(0, 0, 0), RGBColor(128, 0, 0),
                       RGBColor(0, 0, 0), RGBColor(128, 0, 0), true);
    // Halves of 4 and 5 rows, each its own gradient shortened by one row.
    QCOMPARE(redColumn(bitmap), (QList<int>{21, 63, 106, 127, 16, 47, 80, 111, 127}));
}

void tst_Qor_DrawStyle::clNoneRules()
{
    TQor_CanvasStyle style;
    style.Apply({clNone, clBlack, clBlack, clBlack, {}, gVistaVertical, sCustom, false, 0});
    style.BorderStyle().SetVisible(false);
    TBitmap bitmap(4, 9);
    fill(bitmap, marker);

    // A mirrored fill without a start colour paints nothing, for both splits.
    PaintCanvasStyle(bitmap, style, 1);
    QCOMPARE(PixelArt(bitmap, {{marker, '.'}}), QStringList(9, "...."));
    // No refill is needed before this second paint, since the first has just been shown to leave
    // the marker everywhere.
    style.SetGradient(gVistaHorizontal);
    PaintCanvasStyle(bitmap, style, 1);
    QCOMPARE(PixelArt(bitmap, {{marker, '.'}}), QStringList(9, "...."));

    // A plain gradient has no such rule: clNone is painted as the colour it converts to.
    style.SetColorTo(clNone);
    // Both ends are clNone now, so the gradients run from white to white; the refill proves that
    // each pass paints.
    for (TQor_Gradient plain : {gVertical, gHorizontal, gNone}) {
        fill(bitmap, marker);
        style.SetGradient(plain);
        PaintCanvasStyle(bitmap, style, 1);
        QCOMPARE(PixelArt(bitmap, {{clWhite, 'w'}}), QStringList(9, "wwww"));
    }

    // Without a mirror colour both splits give one top-to-bottom gradient over the whole.
    style.Apply(
        {RGBColor(0, 0, 0), RGBColor(128, 0, 0), clNone, clRed, {}, gVistaHorizontal, sCustom, false, 0});
    style.BorderStyle().SetVisible(false);
    PaintCanvasStyle(bitmap, style, 1);
    // ColorMirrorTo is clRed and has no effect; the values are those of the plain 9-row gradient.
    QCOMPARE(redColumn(bitmap), (QList<int>{8, 23, 40, 55, 72, 87, 104, 119, 127}));
    QCOMPARE(pixel(bitmap, 3, 8), RGBColor(127, 0, 0));
}

void tst_Qor_DrawStyle::flatFillTakesSystemColours()
{
    TQor_CanvasStyle style;
    style.SetColor(clBtnFace);
    style.BorderStyle().SetVisible(false);
    TBitmap bitmap(5, 5);
    PaintCanvasStyle(bitmap, style, 1);
    QCOMPARE(PixelArt(bitmap, {{ColorToRGB(clBtnFace), 'f'}}), QStringList(5, "fffff"));

    style.SetColor(clWindow);
    style.SetColorTo(clWindow);
    style.SetGradient(gHorizontal);
    PaintCanvasStyle(bitmap, style, 1);
    QCOMPARE(PixelArt(bitmap, {{ColorToRGB(clWindow), 'w'}}), QStringList(5, "wwwww"));
}

void tst_Qor_DrawStyle::squareFrames_data()
{
    QTest::addColumn<TQor_BorderStyleValues>("border");
    QTest::addColumn<QStringList>("art");

    // Top, Bottom, Left, Right, Color, Visible, Width; Width never thickens a square frame.
    QTest::newRow("all sides") << TQor_BorderStyleValues{true, true, true, true, frameColor, true, 3}
                               << QStringList{"######", "#....#", "#....#", "######"};
    QTest::newRow("top and bottom") << TQor_BorderStyleValues{true, true, false, false, frameColor, true, 3}
                                    << QStringList{"######", "......", "......", "######"};
    QTest::newRow("left and right") << TQor_BorderStyleValues{false, false, true, true, frameColor, true, 2}
                                    << QStringList{"#....#", "#....#", "#....#", "#....#"};
    QTest::newRow("left only") << TQor_BorderStyleValues{false, false, true, false, frameColor, true, 1}
                               << QStringList{"#.....", "#.....", "#.....", "#....."};
    QTest::newRow("no side") << TQor_BorderStyleValues{false, false, false, false, frameColor, true, 1}
                             << QStringList(4, "......");
    QTest::newRow("hidden") << TQor_BorderStyleValues{true, true, true, true, frameColor, false, 1}
                            << QStringList(4, "......");
}

void tst_Qor_DrawStyle::squareFrames()
{
    QFETCH(TQor_BorderStyleValues, border);
    QFETCH(QStringList, art);
    TQor_CanvasStyle style;
    flatStyle(style);
    style.BorderStyle().Apply(border);
    TBitmap bitmap(6, 4);

    // The width of 2 asked for here does not thicken a square frame either, and the region is the
    // whole bitmap even when the frame is hidden.
    const TRegion region = PaintCanvasStyle(bitmap, style, 2);

    QCOMPARE(PixelArt(bitmap, {{fillColor, '.'}, {frameColor, '#'}}), art);
    QCOMPARE(RegionArt(region, {0, 0, 6, 4}), QStringList(4, "######"));
}

// A rounded frame follows the clip region with the thickness the control asks for, whatever the
// style's own width and sides say.
void tst_Qor_DrawStyle::roundedFrames_data()
{
    QTest::addColumn<int>("frameWidth");
    QTest::newRow("button, 1 px") << 1;
    QTest::newRow("panel, 2 px") << 2;
}

void tst_Qor_DrawStyle::roundedFrames()
{
    QFETCH(int, frameWidth);
    TQor_CanvasStyle style;
    flatStyle(style);
    style.SetRounded(true);
    style.SetEllipse(10);
    // A rounded frame ignores both of these settings, so row 0 must be framed although Top is off.
    style.BorderStyle().SetWidth(2);
    style.BorderStyle().SetTop(false);
    TBitmap bitmap(40, 20);

    const TRegion region = PaintCanvasStyle(bitmap, style, frameWidth);

    const TRegion expected = TRegion::CreateRoundRectRgn(0, 0, 40, 20, 10, 10);
    QCOMPARE(RegionArt(region, {0, 0, 40, 20}), RegionArt(expected, {0, 0, 40, 20}));
    const TRegion frame = expected.Frame(frameWidth, frameWidth);
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 40; ++x)
            if (expected.Contains(x, y))
                QCOMPARE(pixel(bitmap, x, y), frame.Contains(x, y) ? frameColor : fillColor);
    // Row 1 is the second pixel from the top: frame at width 2, fill at width 1.
    QCOMPARE(pixel(bitmap, 20, 1), frameWidth == 2 ? frameColor : fillColor);
    QCOMPARE(pixel(bitmap, 20, 0), frameColor);
}

// Rounded with Ellipse 0 gives a rectangular region, but the frame still behaves as a rounded one:
// 2 pixels thick as the call asks, and closed on the left although Left is off.
void tst_Qor_DrawStyle::roundedWithoutEllipseIsSquare()
{
    TQor_CanvasStyle style;
    flatStyle(style);
    style.SetRounded(true);
    style.BorderStyle().SetLeft(false);
    TBitmap bitmap(6, 5);

    const TRegion region = PaintCanvasStyle(bitmap, style, 2);

    // The art covers one extra pixel on each side, so it shows the region ending exactly at the
    // bitmap's edges.
    QCOMPARE(RegionArt(region, {-1, -1, 7, 6}), (QStringList{"........", ".######.", ".######.", ".######.",
                                                             ".######.", ".######.", "........"}));
    QCOMPARE(PixelArt(bitmap, {{fillColor, '.'}, {frameColor, '#'}}),
             (QStringList{"######", "######", "##..##", "######", "######"}));
}

void tst_Qor_DrawStyle::emptyBitmap()
{
    TQor_CanvasStyle style;
    style.SetStyler(sSimplePanelVista);
    style.SetRounded(true);
    style.SetEllipse(10);
    TBitmap bitmap(0, 0);
    QVERIFY(PaintCanvasStyle(bitmap, style, 2).IsEmpty());
    TBitmap line(1, 1);
    DrawGradient(line.Canvas(), clRed, clBlue, {0, 0, 1, 1}, true);
    // All 128 bands fall on one pixel and band 127 wins: red 255 - 253.01 gives 2, blue 253.01
    // gives 253.
    QCOMPARE(pixel(line, 0, 0), RGBColor(2, 0, 253));
}

QTEST_APPLESS_MAIN(tst_Qor_DrawStyle)
#include "tst_Qor_DrawStyle.moc"
