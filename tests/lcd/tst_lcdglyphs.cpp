/*
 * Checks the built-in glyph table by reading the dots of each glyph. A glyph is a text of 64
 * characters, stored column by column: the character at column * 8 + row is '1' for a lit dot, and
 * row 0 is the top. Small helpers derive rows, span and width from that text, and the tests run
 * them over the codes 33 to 255, where glyphs exist. Codes follow code page 1251, so Cyrillic
 * letters lie above 127. On a failure many checks print the glyph as a picture.
 */
#include "Qor_LCDGlyphs.h"

#include <QTest>
#include <string>
#include <string_view>

// The display's built-in glyph table: the glyphs the clock relies on, and the style every glyph keeps
// so that texts line up (start at column 0, rows, widths, no gaps inside).
class TestLcdGlyphs : public QObject
{
    Q_OBJECT
private slots:
    void clockGlyphsAreStoredExactly_data();
    void clockGlyphsAreStoredExactly();
    void controlCodesAndSpaceHaveNoGlyph();
    void everyGlyphIsAnEightByEightDotText();
    void onlyTheBlankCodesHaveNoDot();
    void glyphsStartAtColumnZeroWithoutGaps();
    void rowSevenIsOnlyForDescendersAndTallSigns();
    void lettersAndDigitsKeepTheirRows_data();
    void lettersAndDigitsKeepTheirRows();
    void widths_data();
    void widths();
    void onlyPerMilleFillsTheCell();
    void clockWeekdayKeepsTheClockTextWidth();
    void cyrillicLettersShapedLikeLatinShareTheirGlyph_data();
    void cyrillicLettersShapedLikeLatinShareTheirGlyph();
};

namespace {

constexpr int kCells = 8;
constexpr unsigned char kTrademark = 153;
constexpr unsigned char kPerMille = 137;

// The codes without dots: 160 no-break space, 188 ј, 189 Ѕ, 190 ѕ, 191 ї, 219 Ы.
const std::string kBlankCodes = "\xA0\xBC\xBD\xBE\xBF\xDB";

// Descenders and tall signs: g j p q y | _ , ( ) [ ] { }, and Ђ ‚ „ Џ ђ џ ў ¦ µ Д Ц Щ д р у ф ц щ.
const std::string kRowSevenCodes = "gjpqy|_,()[]{}"
                                   "\x80\x82\x84\x8F\x90\x9F\xA2\xA6\xB5\xC4\xD6\xD9\xE4\xF0\xF3\xF4\xF6\xF9";

std::string_view glyphOf(int code)
{
    return BuiltInGlyph(static_cast<unsigned char>(code));
}

// Works only on a full 64-character glyph. The entries for codes 0 to 32 are empty, so the tests
// using these helpers start at code 33.
bool isLit(std::string_view glyph, int column, int row)
{
    return glyph[column * kCells + row] == '1';
}

bool isEmptyColumn(std::string_view glyph, int column)
{
    return glyph.substr(column * kCells, kCells) == "00000000";
}

bool usesRow(std::string_view glyph, int row)
{
    for (int column = 0; column < kCells; ++column) {
        if (isLit(glyph, column, row))
            return true;
    }
    return false;
}

// Returns 8 for a glyph without dots, and bottomRow returns -1 for it. Callers therefore skip the
// blank codes before comparing rows.
int topRow(std::string_view glyph)
{
    int row = 0;
    while (row < kCells && !usesRow(glyph, row))
        ++row;
    return row;
}

int bottomRow(std::string_view glyph)
{
    int row = kCells - 1;
    while (row >= 0 && !usesRow(glyph, row))
        --row;
    return row;
}

// Columns from the first up to the last non-empty one.
int spanOf(std::string_view glyph)
{
    // Trailing empty columns are cut off, but empty columns inside still count. For '1' the three
    // lit columns give a span of 3; a gap inside would make the span larger than widthOf.
    int span = kCells;
    while (span > 0 && isEmptyColumn(glyph, span - 1))
        --span;
    return span;
}

// The non-empty columns: what the display takes of the glyph before its gap.
int widthOf(std::string_view glyph)
{
    int width = 0;
    for (int column = 0; column < kCells; ++column)
        width += isEmptyColumn(glyph, column) ? 0 : 1;
    return width;
}

bool isBlankCode(int code)
{
    // The cast to char matters: codes above 127 may be negative as char, and so are the characters
    // in the string they are compared with.
    return kBlankCodes.find(static_cast<char>(code)) != std::string::npos;
}

// The glyph as dot rows ('#' lit), so that a failure shows the shape.
QByteArray picture(int code)
{
    const std::string_view glyph = glyphOf(code);
    QByteArray text = "code " + QByteArray::number(code) + ":\n";
    // The table is stored by columns but printed by rows, so the outer loop has to be the row.
    for (int row = 0; row < kCells; ++row) {
        for (int column = 0; column < kCells; ++column)
            text += isLit(glyph, column, row) ? '#' : '.';
        text += '\n';
    }
    return text;
}

} // namespace

void TestLcdGlyphs::clockGlyphsAreStoredExactly_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("text");
    const auto add = [](const char *name, int code, const char *columns) {
        // Only the first four columns are written out below, 32 characters; the other four are
        // blank and appended as 32 zeros to make 64.
        QTest::newRow(name) << code << QString::fromLatin1(columns) + QString(32, QLatin1Char('0'));
    };
    add("0", '0', "01111100100010101010001001111100");
    add("1", '1', "01000010111111100000001000000000");
    add("2", '2', "01100110100010101000101001110010");
    add("3", '3', "01001100100000101001001001101100");
    add("4", '4', "01111000100010001111111000001000");
    add("5", '5', "11110100101000101010001010011100");
    add("6", '6', "01111100100100101001001001001100");
    add("7", '7', "11000000100011101001000011100000");
    add("8", '8', "01101100100100101001001001101100");
    add("9", '9', "01100100100100101001001001111100");
    // One column with rows 2 and 4 lit. Moving these dots also changes the blinking separator and
    // the area the display repaints for it.
    add(":", ':', "00101000000000000000000000000000");
    add("*", '*', "00100100000110000001100000100100");
    add("A", 'A', "00111110010010000100100000111110");
    add("Be", 193, "01111110010100100101001001001100");
}

void TestLcdGlyphs::clockGlyphsAreStoredExactly()
{
    QFETCH(int, code);
    QFETCH(QString, text);
    QCOMPARE(QString::fromLatin1(glyphOf(code)), text);
}

void TestLcdGlyphs::controlCodesAndSpaceHaveNoGlyph()
{
    // The space is included, since it has no entry in this table either.
    for (int code = 0; code <= 32; ++code)
        QVERIFY2(glyphOf(code).empty(), QByteArray::number(code));
}

void TestLcdGlyphs::everyGlyphIsAnEightByEightDotText()
{
    for (int code = 33; code <= 255; ++code) {
        const std::string_view glyph = glyphOf(code);
        QCOMPARE(glyph.size(), std::size_t{64});
        QVERIFY2(glyph.find_first_not_of("01") == std::string_view::npos, QByteArray::number(code));
    }
}

void TestLcdGlyphs::onlyTheBlankCodesHaveNoDot()
{
    for (int code = 33; code <= 255; ++code) {
        const bool blank = glyphOf(code).find('1') == std::string_view::npos;
        // The comparison works both ways: a listed code must have no dot, and an unlisted one must
        // have at least one.
        QVERIFY2(blank == isBlankCode(code), picture(code));
    }
}

void TestLcdGlyphs::glyphsStartAtColumnZeroWithoutGaps()
{
    for (int code = 33; code <= 255; ++code) {
        if (isBlankCode(code))
            continue;
        const std::string_view glyph = glyphOf(code);
        QVERIFY2(!isEmptyColumn(glyph, 0), picture(code));
        // Span minus width is the number of empty columns inside the glyph. The display drops
        // empty columns, so a gap here would vanish on screen and push the parts together. Code
        // 153 is the one glyph with such a column.
        const int innerEmptyColumns = spanOf(glyph) - widthOf(glyph);
        QVERIFY2(innerEmptyColumns == (code == kTrademark ? 1 : 0), picture(code));
    }
}

void TestLcdGlyphs::rowSevenIsOnlyForDescendersAndTallSigns()
{
    for (int code = 33; code <= 255; ++code) {
        const bool allowed = kRowSevenCodes.find(static_cast<char>(code)) != std::string::npos;
        // Also an equality: a listed code has to reach row 7, so taking the descender off a 'g'
        // fails just as adding a dot below an 'a' does.
        QVERIFY2(usesRow(glyphOf(code), 7) == allowed, picture(code));
    }
}

void TestLcdGlyphs::lettersAndDigitsKeepTheirRows_data()
{
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("last");
    // Rows count downwards, so the highest top is the smallest row number. A letter passes if its
    // first lit row lies between the two bounds, both included.
    QTest::addColumn<int>("highestTop");
    QTest::addColumn<int>("lowestTop");
    QTest::newRow("digits") << int('0') << int('9') << 0 << 0;
    QTest::newRow("Latin capitals") << int('A') << int('Z') << 1 << 1;
    QTest::newRow("Cyrillic capitals") << 192 << 223 << 0 << 1;
    QTest::newRow("Latin lower case") << int('a') << int('z') << 1 << 2;
    QTest::newRow("Cyrillic lower case") << 224 << 255 << 1 << 2;
}

// Everything stands on row 6, descenders reach row 7; the top row depends on the kind of character.
void TestLcdGlyphs::lettersAndDigitsKeepTheirRows()
{
    QFETCH(int, first);
    QFETCH(int, last);
    QFETCH(int, highestTop);
    QFETCH(int, lowestTop);
    for (int code = first; code <= last; ++code) {
        // The range of Cyrillic capitals contains code 219, which has no dots and so no top or
        // bottom row.
        if (isBlankCode(code))
            continue;
        const std::string_view glyph = glyphOf(code);
        const bool descends = kRowSevenCodes.find(static_cast<char>(code)) != std::string::npos;
        QVERIFY2(bottomRow(glyph) == (descends ? 7 : 6), picture(code));
        QVERIFY2(topRow(glyph) >= highestTop && topRow(glyph) <= lowestTop, picture(code));
    }
}

void TestLcdGlyphs::widths_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<int>("width");
    QTest::newRow("!") << int('!') << 1;
    QTest::newRow(":") << int(':') << 1;
    QTest::newRow("i") << int('i') << 1;
    QTest::newRow("|") << int('|') << 1;
    // Widths are counted without the gap that follows a character, so '1' takes 4 columns on the
    // display and '0' takes 5.
    QTest::newRow("1") << int('1') << 3;
    QTest::newRow("0") << int('0') << 4;
    QTest::newRow("8") << int('8') << 4;
    QTest::newRow("A") << int('A') << 4;
    QTest::newRow("Be") << 193 << 4;
    QTest::newRow("per mille") << int(kPerMille) << 8;
}

void TestLcdGlyphs::widths()
{
    QFETCH(int, code);
    QFETCH(int, width);
    QCOMPARE(widthOf(glyphOf(code)), width);
}

void TestLcdGlyphs::onlyPerMilleFillsTheCell()
{
    // Checked in both directions: code 137 has to use all eight columns, and every other code has
    // to leave at least one empty.
    for (int code = 33; code <= 255; ++code)
        QVERIFY2((widthOf(glyphOf(code)) == kCells) == (code == kPerMille), picture(code));
}

// " 09:05*13Sa" takes 47 dot columns: with the gaps after S and a, the two letters have 8 columns.
void TestLcdGlyphs::clockWeekdayKeepsTheClockTextWidth()
{
    // The sum behind the 47: 1 for the space, 5 + 5 for 09, 2 for the colon, 5 + 5 for 05, 5 for
    // the star, 4 + 5 for 13, and 8 + 2 gaps for the weekday. A wider or narrower S or a would
    // change the length of the clock text.
    QCOMPARE(widthOf(glyphOf('S')) + widthOf(glyphOf('a')), 8);
}

void TestLcdGlyphs::cyrillicLettersShapedLikeLatinShareTheirGlyph_data()
{
    QTest::addColumn<int>("cyrillic");
    QTest::addColumn<int>("latin");
    const std::string_view cyrillic =
        "\xC0\xC2\xC5\xCA\xCC\xCD\xCE\xD0\xD1\xD2\xD5\xE0\xE5\xEE\xF0\xF1\xF3\xF5\xB2\xB3\xA3";
    const std::string_view latin = "ABEKMHOPCTXaeopcyxIiJ";
    // The two strings are paired by position, 21 characters each, so a letter added to one needs
    // its partner at the same place in the other.
    for (std::size_t i = 0; i < latin.size(); ++i) {
        // The cast to unsigned char keeps the code positive; the first row is named "192 = A".
        const QByteArray name =
            QByteArray::number(static_cast<unsigned char>(cyrillic[i])) + " = " + latin[i];
        QTest::newRow(name.constData()) << int(static_cast<unsigned char>(cyrillic[i])) << int(latin[i]);
    }
}

void TestLcdGlyphs::cyrillicLettersShapedLikeLatinShareTheirGlyph()
{
    QFETCH(int, cyrillic);
    QFETCH(int, latin);
    QVERIFY2(glyphOf(cyrillic) == glyphOf(latin), picture(cyrillic) + picture(latin));
}

// Only the table is read, so a core application without a GUI is enough.
QTEST_GUILESS_MAIN(TestLcdGlyphs)
#include "tst_lcdglyphs.moc"
