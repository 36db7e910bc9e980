/*
 * Checks the QFont that a TFont turns into, the text sizes TCanvas reports and the pixels TextOut
 * paints. The drawing tests compare the area found by BoundsOfPixelsOtherThan with the cell that
 * TextWidth and TextHeight describe. They rely on a new bitmap being white, so that each pixel of
 * another colour counts as painted.
 */
#include "Bitmap.h"

#include <QFontInfo>
#include <QFontMetrics>
#include <QRect>
#include <QTest>
#include <algorithm>

namespace {

// "Ж" and "щ": a glyph that fills the cell's width and one that reaches below the baseline.
const std::string kSample = "\xC6\xF9";

// The bounding box of the pixels whose colour is not `except`.
QRect BoundsOfPixelsOtherThan(TBitmap &bitmap, std::initializer_list<TColor> except)
{
    // Starts as a null rectangle, which a union ignores; it is returned as such, and so is empty,
    // when no pixel qualifies.
    QRect bounds;
    for (int y = 0; y < bitmap.Height(); ++y) {
        for (int x = 0; x < bitmap.Width(); ++x) {
            // Colours are compared exactly, so a smoothed edge pixel that blends text and
            // background counts as different from both.
            if (std::find(except.begin(), except.end(), bitmap.Canvas().Pixel(x, y)) == except.end())
                bounds |= QRect(x, y, 1, 1);
        }
    }
    return bounds;
}

} // namespace

class TextTest : public QObject
{
    Q_OBJECT
private slots:
    void fontTurnsIntoQFont_data();
    void fontTurnsIntoQFont();
    void tahomaResolves();
    void measures_data();
    void measures();
    void textOutFillsTheCellAtItsTopLeft_data();
    void textOutFillsTheCellAtItsTopLeft();
    void textOutWithClearBrushInksInsideTheCellOnly();
};

void TextTest::fontTurnsIntoQFont_data()
{
    QTest::addColumn<int>("height");
    QTest::addColumn<bool>("bold");
    QTest::addColumn<int>("pixelSize");

    QTest::newRow("negative height is the pixel size") << -11 << false << 11;
    QTest::newRow("positive height is the pixel size too") << 13 << false << 13;
    QTest::newRow("zero height is the default size") << 0 << false << 11;
    QTest::newRow("bold") << -16 << true << 16;
}

void TextTest::fontTurnsIntoQFont()
{
    QFETCH(int, height);
    QFETCH(bool, bold);
    QFETCH(int, pixelSize);

    TFont font;
    font.Height = height;
    font.Bold = bold;
    font.Italic = true;
    const QFont qfont = font.ToQFont();
    QCOMPARE(qfont.family(), QString("Tahoma"));
    QCOMPARE(qfont.pixelSize(), pixelSize);
    QCOMPARE(qfont.bold(), bold);
    QVERIFY(qfont.italic());
    QVERIFY(!qfont.underline());
}

// Nothing registers the font files beforehand: making a font does, as in the program.
void TextTest::tahomaResolves()
{
    // QFontInfo tells the font actually found, while QFont::family would repeat the requested name
    // even if a substitute were used.
    QCOMPARE(QFontInfo(TFont().ToQFont()).family(), QString("Tahoma"));
}

void TextTest::measures_data()
{
    QTest::addColumn<int>("height");
    QTest::addColumn<bool>("bold");

    QTest::newRow("11 px") << -11 << false;
    QTest::newRow("11 px bold") << -11 << true;
    QTest::newRow("20 px") << -20 << false;
}

// Width and height are those of the Unicode text in the font; the height is ascent plus descent,
// the cell TextOut fills.
void TextTest::measures()
{
    QFETCH(int, height);
    QFETCH(bool, bold);

    // One pixel is enough, since measuring does not depend on the room to draw.
    TBitmap bitmap(1, 1);
    TCanvas &canvas = bitmap.Canvas();
    canvas.Font.Height = height;
    canvas.Font.Bold = bold;
    const QFontMetrics metrics(canvas.Font.ToQFont());

    QCOMPARE(canvas.TextHeight(kSample), metrics.ascent() + metrics.descent());
    // Empty text keeps the full line height, although its width is 0.
    QCOMPARE(canvas.TextHeight(""), metrics.ascent() + metrics.descent());
    // The two bytes of kSample are Cp1251, so the width matches when they are decoded as such;
    // read as Latin-1 they would be other letters.
    QCOMPARE(canvas.TextWidth(kSample), metrics.horizontalAdvance(QString::fromUtf8("Жщ")));
    QCOMPARE(canvas.TextWidth(""), 0);
    QVERIFY(canvas.TextWidth(kSample + kSample) > canvas.TextWidth(kSample));
}

void TextTest::textOutFillsTheCellAtItsTopLeft_data()
{
    QTest::addColumn<QPoint>("at");

    QTest::newRow("origin") << QPoint(0, 0);
    QTest::newRow("inside") << QPoint(5, 3);
    QTest::newRow("over the top-left edge") << QPoint(-3, -2);
}

void TextTest::textOutFillsTheCellAtItsTopLeft()
{
    QFETCH(QPoint, at);

    TBitmap bitmap(40, 30);
    TCanvas &canvas = bitmap.Canvas();
    canvas.Font.Color = clBlack;
    // The solid blue brush makes the whole cell visible, not just the glyphs, which lets its edges
    // be compared exactly.
    canvas.Brush = {clBlue, bsSolid};
    canvas.TextOut(at.x(), at.y(), kSample);

    // The cell is cut to the bitmap: placed at (-3, -2), it shows from (0, 0) and loses three
    // columns and two rows.
    const QRect cell =
        QRect(at.x(), at.y(), canvas.TextWidth(kSample), canvas.TextHeight(kSample)) & QRect(0, 0, 40, 30);
    QCOMPARE(BoundsOfPixelsOtherThan(bitmap, {clWhite}), cell);
    // With the background colour excluded too, what remains is the glyphs and their blended edges.
    const QRect ink = BoundsOfPixelsOtherThan(bitmap, {clWhite, clBlue});
    QVERIFY(!ink.isEmpty());
    QVERIFY(cell.contains(ink));
}

// Without a brush only the glyphs are drawn, every pixel of them inside the cell, and the same
// pixels wherever the cell is placed.
void TextTest::textOutWithClearBrushInksInsideTheCellOnly()
{
    TBitmap atOrigin(40, 30);
    atOrigin.Canvas().Font.Color = clBlack;
    atOrigin.Canvas().Brush.Style = bsClear;
    atOrigin.Canvas().TextOut(0, 0, kSample);
    TBitmap moved(40, 30);
    moved.Canvas().Font.Color = clBlack;
    moved.Canvas().Brush.Style = bsClear;
    moved.Canvas().TextOut(7, 4, kSample);

    const QRect ink = BoundsOfPixelsOtherThan(atOrigin, {clWhite});
    QVERIFY(!ink.isEmpty());
    QVERIFY(QRect(0, 0, atOrigin.Canvas().TextWidth(kSample), atOrigin.Canvas().TextHeight(kSample))
                .contains(ink));
    // Equal bounds prove that nothing was painted outside the shifted ink, so the loop below needs
    // to compare just the pixels within it.
    QCOMPARE(BoundsOfPixelsOtherThan(moved, {clWhite}), ink.translated(7, 4));
    for (int y = ink.top(); y <= ink.bottom(); ++y) {
        for (int x = ink.left(); x <= ink.right(); ++x)
            QCOMPARE(moved.Canvas().Pixel(x + 7, y + 4), atOrigin.Canvas().Pixel(x, y));
    }
}

QTEST_MAIN(TextTest)
#include "tst_Text.moc"
