/*
 * Writes texts and sizes to a display that is never shown and reads the result back, either as dot
 * art from its off-screen buffer or as the column matrix that LayoutText fills. Each dot takes
 * three pixels, and one more closes the border. In the matrix, rows and columns start at 1, so
 * matrix column c is dot column c - 1. Expected shapes come mostly from the built-in glyph texts
 * through GlyphArt, which leaves out empty columns just as the layout does. Each test builds its
 * own TQor_LCD, so their order does not matter.
 */
#include "DotArt.h"
#include "Qor_LCD.h"
#include "Qor_LCDGlyphs.h"

#include <QTest>
#include <functional>

using TextMatrix = TQor_LCD::TTextMatrix;

// The display control: size rule, dot geometry, layout of texts into proportional columns and
// the off-screen image that painting copies.
class TestLcd : public QObject
{
    Q_OBJECT
private slots:
    void sizeRule_data();
    void sizeRule();
    void dotGeometry();
    void layoutEnd_data();
    void layoutEnd();
    void layoutDrawsColumnsWithGaps();
    void clockTextDots();
    void emptyColumnsInsideGlyphAreDropped();
    void fewerRowsCutGlyphs();
    void wideTextIsCutAtRightEdge();
    void overlongTextIsBounded();
    void writesBlankTheDisplay_data();
    void writesBlankTheDisplay();
    void equalTextRedraws();
    void paintCopiesBuffer();
    void outOfRangeSizes();
};

void TestLcd::sizeRule_data()
{
    QTest::addColumn<int>("pointsX");
    QTest::addColumn<int>("pointsY");
    QTest::addColumn<QSize>("size");
    // Three pixels per dot and one for the border: 100 * 3 + 1 = 301 and 8 * 3 + 1 = 25.
    QTest::newRow("initial 100 x 8") << 100 << 8 << QSize(301, 25);
    QTest::newRow("clock strip 60 x 8") << 60 << 8 << QSize(181, 25);
    QTest::newRow("one dot") << 1 << 1 << QSize(4, 4);
    QTest::newRow("five rows") << 60 << 5 << QSize(181, 16);
}

void TestLcd::sizeRule()
{
    QFETCH(int, pointsX);
    QFETCH(int, pointsY);
    QFETCH(QSize, size);
    TQor_LCD lcd;
    lcd.SetPointsX(pointsX);
    lcd.SetPointsY(pointsY);
    QCOMPARE(lcd.size(), size);
    // The buffer must follow the widget's size, because painting copies it and DotArt reads it.
    QCOMPARE(lcd.Buffer().Image().size(), size);
}

void TestLcd::dotGeometry()
{
    TQor_LCD lcd;
    // These are the values of a fresh display; other tests here rely on them, such as the red in
    // "same ColorActive" and the black in equalTextRedraws.
    QCOMPARE(lcd.PointsX(), 100);
    QCOMPARE(lcd.ColorActive(), clRed);
    QCOMPARE(lcd.ColorNonActive(), clBlue);
    QCOMPARE(lcd.ColorBackGround(), clBlack);
    lcd.SetPointsX(60);
    lcd.SetColorNonActive(clGreen);
    const TBitmap &buffer = lcd.Buffer();
    // Dot (0, 0) covers pixels (1, 1) to (2, 2); the pixel after it and the border are background.
    for (const QPoint dot :
         {QPoint(1, 1), QPoint(2, 1), QPoint(1, 2), QPoint(2, 2), QPoint(178, 22), QPoint(179, 23)})
        QCOMPARE(PixelOf(buffer, dot.x(), dot.y()), clGreen);
    for (const QPoint gap : {QPoint(0, 0), QPoint(3, 3), QPoint(3, 1), QPoint(1, 3), QPoint(180, 24),
                             QPoint(180, 1), QPoint(1, 24)})
        QCOMPARE(PixelOf(buffer, gap.x(), gap.y()), clBlack);
}

void TestLcd::layoutEnd_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<int>("end");
    // The end is the first free matrix column. Layout starts at column 1, so an empty text ends
    // there.
    QTest::newRow("empty") << QByteArray("") << 1;
    // A takes four columns and a gap (1 to 5), the space one (6), B four and a gap (7 to 11), so
    // the next free column is 12.
    QTest::newRow("A, space, B") << QByteArray("A B") << 12;
    QTest::newRow("clock text") << QByteArray(" 09:05*13Sa") << 48;
    QTest::newRow("two spaces") << QByteArray("  ") << 3;
    QTest::newRow("colon") << QByteArray(":") << 3;
    QTest::newRow("digit one") << QByteArray("1") << 5;
    // Codes without a visible shape take one column, as a space does, and are not skipped.
    QTest::newRow("control code") << QByteArray("\x01") << 2;
    // Built by length, since a string literal would end at its zero byte and give an empty text.
    QTest::newRow("code 0") << QByteArray(1, '\0') << 2;
    QTest::newRow("no lit dot (160)") << QByteArray("\xA0") << 2;
    QTest::newRow("no lit dot (219)") << QByteArray("\xDB") << 2;
}

void TestLcd::layoutEnd()
{
    QFETCH(QByteArray, text);
    QFETCH(int, end);
    TQor_LCD lcd;
    auto matrix = std::make_unique<TextMatrix>();
    // The size is passed along so that a zero byte inside the text counts as a character.
    QCOMPARE(lcd.LayoutText(std::string_view(text.constData(), text.size()), *matrix), end);
}

void TestLcd::layoutDrawsColumnsWithGaps()
{
    TQor_LCD lcd;
    lcd.SetPointsX(14);
    lcd.SetSimpleString("A B");
    const QStringList a = {"....", ".##.", "#..#", "#..#", "####", "#..#", "#..#", "...."};
    QCOMPARE(DotArt(lcd, 0, 4), a);
    // Two blank columns: the gap that follows A and the space itself.
    QCOMPARE(DotArt(lcd, 4, 2), Blank(2));
    QCOMPARE(DotArt(lcd, 6, 4), GlyphArt(BuiltInGlyph('B')));
    QCOMPARE(DotArt(lcd, 10), Blank(4));
}

void TestLcd::clockTextDots()
{
    TQor_LCD lcd;
    lcd.SetPointsX(60);
    lcd.SetSimpleString(" 09:05*13Sa");
    // The leading space, then 0 and 9 with their gaps: the colon is dot column 11.
    const QStringList zero = {".##.", "#..#", "#.##", "#..#", "##.#", "#..#", ".##.", "...."};
    QCOMPARE(DotArt(lcd, 0, 1), Blank(1));
    QCOMPARE(DotArt(lcd, 1, 4), zero);
    QCOMPARE(DotArt(lcd, 10, 3), QStringList({"...", "...", ".#.", "...", ".#.", "...", "...", "..."}));
    // The text ends at matrix column 48, which is dot column 47, so 13 of the 60 columns stay
    // unlit.
    QCOMPARE(DotArt(lcd, 47), Blank(13));
    // Either of the last two columns may hold the end of the letter, as the closing gap is blank;
    // this guards against a text that stops too early.
    QVERIFY(DotArt(lcd, 46, 1) != Blank(1) || DotArt(lcd, 45, 1) != Blank(1));
}

void TestLcd::emptyColumnsInsideGlyphAreDropped()
{
    const std::string_view trademark = BuiltInGlyph(153);
    const QStringList parts = GlyphArt(trademark);
    // GlyphArt has already dropped the empty columns, so this counts only those the display should
    // draw.
    const int columns = static_cast<int>(parts.first().size());
    QVERIFY2(trademark.substr(8, 48).find("00000000") != std::string_view::npos,
             "the trademark sign has an empty column inside");
    TQor_LCD lcd;
    lcd.SetPointsX(columns + 2);
    auto matrix = std::make_unique<TextMatrix>();
    // One for the starting column and one for the closing gap, added to the drawn columns.
    QCOMPARE(lcd.LayoutText("\x99", *matrix), columns + 2);
    lcd.SetSimpleString("\x99");
    QCOMPARE(DotArt(lcd, 0, columns), parts);
    QCOMPARE(DotArt(lcd, columns), Blank(2));
}

void TestLcd::fewerRowsCutGlyphs()
{
    TQor_LCD lcd;
    lcd.SetPointsX(5);
    lcd.SetPointsY(5);
    lcd.SetSimpleString("0");
    // Five columns are the zero's four and its gap; of its eight rows the top five remain.
    QCOMPARE(DotArt(lcd), Beside(GlyphArt(BuiltInGlyph('0'), 5), Blank(1, 5)));
    auto matrix = std::make_unique<TextMatrix>();
    lcd.LayoutText("0", *matrix);
    // Matrix row r holds glyph row r - 1: row 4 of the zero is written, its lit row 6 is not.
    QCOMPARE(matrix->At(5, 2), 1);
    // Row 6 of the zero is ".##.", so this cell would be 1 if the layout ignored PointsY.
    QCOMPARE(matrix->At(7, 2), 0);
}

void TestLcd::wideTextIsCutAtRightEdge()
{
    TQor_LCD lcd;
    lcd.SetPointsX(7);
    lcd.SetSimpleString("00");
    const QStringList zero = GlyphArt(BuiltInGlyph('0'));
    // Seven columns hold a whole zero, its gap and the first two columns of the second zero.
    QCOMPARE(DotArt(lcd), Beside(Beside(zero, Blank(1)), Columns(zero, 0, 2)));
}

void TestLcd::overlongTextIsBounded()
{
    TQor_LCD lcd;
    lcd.SetPointsX(4096);
    // At five columns each, 5000 zeros would need 25000 columns, far more than the display has;
    // the layout has to stop at LastLaidColumn.
    const std::string text(5000, '0');
    auto matrix = std::make_unique<TextMatrix>();
    QCOMPARE(lcd.LayoutText(text, *matrix), TextMatrix::LastLaidColumn + 1);
    lcd.SetSimpleString(text);
    QCOMPARE(DotArt(lcd, 0, 4), GlyphArt(BuiltInGlyph('0')));
    // Dot column LastLaidColumn is matrix column LastLaidColumn + 1, the first one never laid, so
    // everything from there to the right edge is unlit.
    QCOMPARE(DotArt(lcd, TextMatrix::LastLaidColumn), Blank(4096 - TextMatrix::LastLaidColumn));
}

void TestLcd::writesBlankTheDisplay_data()
{
    QTest::addColumn<std::function<void(TQor_LCD &)>>("write");
    // Wrapping the lambda in std::function gives exactly the type of the column; a bare lambda
    // would not match it.
    QTest::newRow("ColorActive") << std::function([](TQor_LCD &lcd) { lcd.SetColorActive(clLime); });
    QTest::newRow("ColorNonActive") << std::function([](TQor_LCD &lcd) { lcd.SetColorNonActive(clGreen); });
    QTest::newRow("ColorBackGround") << std::function([](TQor_LCD &lcd) { lcd.SetColorBackGround(clGray); });
    // Red is already the active colour: a write blanks the display even when the value does not
    // change.
    QTest::newRow("same ColorActive") << std::function([](TQor_LCD &lcd) { lcd.SetColorActive(clRed); });
    QTest::newRow("PointsX") << std::function([](TQor_LCD &lcd) { lcd.SetPointsX(12); });
    QTest::newRow("PointsY") << std::function([](TQor_LCD &lcd) { lcd.SetPointsY(7); });
}

void TestLcd::writesBlankTheDisplay()
{
    QFETCH(std::function<void(TQor_LCD &)>, write);
    TQor_LCD lcd;
    lcd.SetPointsX(10);
    lcd.SetSimpleString("8");
    QCOMPARE(DotArt(lcd, 0, 4), GlyphArt(BuiltInGlyph('8')));
    write(lcd);
    // Sizes are read after the write, since the PointsX and PointsY rows change them.
    QCOMPARE(DotArt(lcd), Blank(lcd.PointsX(), lcd.PointsY()));
    QCOMPARE(PixelOf(lcd.Buffer(), 0, 0), lcd.ColorBackGround());
    QCOMPARE(PixelOf(lcd.Buffer(), 3, 3), lcd.ColorBackGround());
}

void TestLcd::equalTextRedraws()
{
    TQor_LCD lcd;
    lcd.SetPointsX(10);
    lcd.SetSimpleString("8");
    // Black is already the background, so this write serves only to blank the display while the
    // text stays the same.
    lcd.SetColorBackGround(clBlack);
    QCOMPARE(DotArt(lcd), Blank(10));
    // The setter must not return early on an equal text, or the display would stay blank here.
    lcd.SetSimpleString("8");
    QCOMPARE(DotArt(lcd, 0, 4), GlyphArt(BuiltInGlyph('8')));
}

void TestLcd::paintCopiesBuffer()
{
    TQor_LCD lcd;
    lcd.SetPointsX(20);
    // With both attributes Qt does not clear the background, so the paint code has to cover every
    // pixel itself.
    QVERIFY(lcd.testAttribute(Qt::WA_OpaquePaintEvent));
    QVERIFY(lcd.testAttribute(Qt::WA_NoSystemBackground));
    lcd.SetSimpleString("12");
    const QImage shown = lcd.grab().toImage().convertToFormat(QImage::Format_RGB32);
    QCOMPARE(shown, lcd.Buffer().Image());
}

void TestLcd::outOfRangeSizes()
{
    TQor_LCD lcd;
    lcd.SetPointsX(-5);
    QCOMPARE(lcd.PointsX(), 0);
    // A negative count becomes 0, which leaves only the border pixel: 0 * 3 + 1 = 1. The height
    // keeps its eight rows.
    QCOMPARE(lcd.size(), QSize(1, 25));
    lcd.SetPointsY(12);
    lcd.SetPointsX(3);
    lcd.SetSimpleString("8");
    // Rows beyond the glyphs' eight stay unlit.
    QCOMPARE(DotArt(lcd).mid(8), Blank(3, 4));
}

QTEST_MAIN(TestLcd)
#include "tst_lcd.moc"
