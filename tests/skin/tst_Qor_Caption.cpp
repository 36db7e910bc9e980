/*
 * Checks the text, coordinates and separators that TQor_Caption::Layout and
 * TQor_ColumnPanel::LayoutColumns compute, without painting anything. Both take their text sizes
 * from the measure passed in, so the expected pixels can be worked out by hand at 6 per character
 * and 13 in height. Rows from the _data slots feed the tests of the same name, which build a fresh
 * style or panel, lay it out once and compare the result. The remaining tests cover line breaks,
 * an empty column list and the assignment of columns.
 */
#include "FixedMeasure.h"
#include "Qor_Caption.h"
#include "Qor_ColumnPanel.h"

#include <QApplication>
#include <QTest>

// Caption and column arithmetic with a fixed-width measure.
class TestCaption : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test pairs these slots by name: it runs panelCaption_data() first and then panelCaption()
    // once per row. Renaming one of a pair means renaming the other.
    void panelCaption_data();
    void panelCaption();
    void buttonCaption_data();
    void buttonCaption();
    void positions_data();
    void positions();
    void columnSeparators_data();
    void columnSeparators();
    void columnShortening_data();
    void columnShortening();
    void columnLineBreaksShownAsSpaces();
    void emptyColumnListLaysOutNothing();
    void columnAssignmentKeepsDefaults();

private:
    // One fixture object serves all tests, so they share this measure. Changing its width or
    // height shifts nearly every expected number below.
    FixedMeasure m_measure;
};

namespace {

// The alphabet starts again after z, so 30 characters end in "abcd". The position of a cut can be
// read off the last letter: k is the 11th.
std::string letters(int count)
{
    std::string text;
    for (int i = 0; i < count; ++i)
        text += char('a' + i % 26);
    return text;
}

// The text shortens only when it is wider than fitWidth, which is separate from width because
// panels pass W - 4 and buttons pass W. With collapse off, fitWidth leaves the text whole.
TQor_CaptionLayout layoutCaption(const TTextMeasure &measure, const std::string &text, bool collapse,
                                 int width, int height, int fitWidth, TQor_InfoPosition position = ipCenter,
                                 int margin = 6)
{
    TQor_InfoStyle style;
    style.SetText(text);
    style.SetCollapse(collapse);
    style.SetPosition(position);
    style.SetMargin(margin);
    return TQor_Caption::Layout(measure, style, width, height, fitWidth);
}

} // namespace

// A panel shortens past W - 4 and cuts until "...", the text and 2 px are narrower than W - 10.
void TestCaption::panelCaption_data()
{
    QTest::addColumn<int>("panelWidth");
    QTest::addColumn<int>("characters");
    QTest::addColumn<bool>("collapse");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<int>("x");
    QTest::addColumn<int>("y");

    // 11 letters and the dots take 14 * 6 = 84, and 84 + 2 is below 90; a 12th letter would give
    // 92. The expected x is 50 - 84 / 2 + 1 = 9, the extra pixel coming with shortened text.
    QTest::newRow("20 characters in 100 are cut to 11") << 100 << 20 << true << "abcdefghijk..." << 9 << 7;
    // 16 * 6 = 96 equals the limit of 100 - 4, and only a wider text is cut, so x is 50 - 48 with
    // no extra pixel.
    QTest::newRow("96 pixels in 100 fit whole") << 100 << 16 << true << "abcdefghijklmnop" << 2 << 7;
    QTest::newRow("97..101 px: 17 characters cut") << 100 << 17 << true << "abcdefghijk..." << 9 << 7;
    QTest::newRow("20 wide: four dots") << 20 << 3 << true << "...." << 20 / 2 - 12 + 1 << 7;
    // Even "..." alone needs 18 + 2 = 20, which is not below 30 - 10, so the cutting ends because
    // no letters are left, not because the text fits.
    QTest::newRow("30 wide: the loop empties the text") << 30 << 5 << true << "..." << 15 - 9 + 1 << 7;
    // The 120 px text stays centred and overhangs both edges, starting at -10. The stream operator
    // turns the const char * into a QString at once, so the temporary from letters() need not
    // outlive the statement.
    QTest::newRow("no collapse: drawn whole from a negative x")
        << 100 << 20 << false << letters(20).c_str() << 50 - 60 << 7;
}

void TestCaption::panelCaption()
{
    QFETCH(int, panelWidth);
    QFETCH(int, characters);
    QFETCH(bool, collapse);
    QFETCH(QString, expected);
    QFETCH(int, x);
    QFETCH(int, y);
    const TQor_CaptionLayout caption =
        layoutCaption(m_measure, letters(characters), collapse, panelWidth, 27, panelWidth - 4);
    QCOMPARE(QString::fromStdString(caption.Text), expected);
    QCOMPARE(caption.X, x);
    QCOMPARE(caption.Y, y);
}

// A button shortens only past its whole width.
void TestCaption::buttonCaption_data()
{
    QTest::addColumn<int>("characters");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<int>("x");

    // 26 * 6 = 156 exceeds 100, and the cut then ends at the same 11 letters as in a panel of this
    // width.
    QTest::newRow("26 characters cut to 11 at x 9") << 26 << "abcdefghijk..." << 9;
    QTest::newRow("exactly as wide as the button stays whole") << 16 << "abcdefghijklmnop" << 0;
}

void TestCaption::buttonCaption()
{
    QFETCH(int, characters);
    QFETCH(QString, expected);
    QFETCH(int, x);
    // The width follows from the character count: 16 characters take exactly 96 px, the boundary
    // case. A further row with 16 characters would get this narrower button too.
    const int buttonWidth = characters == 16 ? 96 : 100;
    const TQor_CaptionLayout caption =
        layoutCaption(m_measure, letters(characters), true, buttonWidth, 39, buttonWidth);
    QCOMPARE(QString::fromStdString(caption.Text), expected);
    QCOMPARE(caption.X, x);
}

void TestCaption::positions_data()
{
    // The enum travels as an int and is cast back in positions().
    QTest::addColumn<int>("position");
    QTest::addColumn<int>("characters");
    QTest::addColumn<int>("x");
    QTest::addColumn<int>("y");

    // Panel 100 x 27, margin 6, 13-pixel text.
    QTest::newRow("left") << int(ipLeft) << 5 << 6 << 7;
    QTest::newRow("right") << int(ipRight) << 5 << 100 - 30 - 6 << 7;
    // Cut to 11 letters and dots, the text is 84 px wide, so x is 100 - 84 - 6 = 10 plus the pixel
    // added to shortened text.
    QTest::newRow("right shortened sits one further right") << int(ipRight) << 20 << 100 - 84 - 6 + 1 << 7;
    QTest::newRow("center") << int(ipCenter) << 5 << 50 - 15 << 7;
    // At this height the vertical positions lie one pixel apart: top 6, centre 7 and bottom 27 -
    // 13 - 6 = 8.
    QTest::newRow("top") << int(ipTop) << 5 << 50 - 15 << 6;
    QTest::newRow("bottom") << int(ipBottom) << 5 << 50 - 15 << 27 - 13 - 6;
}

void TestCaption::positions()
{
    QFETCH(int, position);
    QFETCH(int, characters);
    QFETCH(int, x);
    QFETCH(int, y);
    const TQor_CaptionLayout caption =
        layoutCaption(m_measure, letters(characters), true, 100, 27, 96, TQor_InfoPosition(position));
    QCOMPARE(caption.X, x);
    QCOMPARE(caption.Y, y);
}

void TestCaption::columnSeparators_data()
{
    QTest::addColumn<QList<int>>("sizes");
    QTest::addColumn<QList<int>>("separators");

    // A column advances by twice its halved size, so an odd size loses a pixel: 125 moves the
    // separator by 124, from 544 to 668, and the following one lands on 706 instead of 707.
    QTest::newRow("list header") << QList<int>{38, 110, 190, 206, 125, 38}
                                 << QList<int>{38, 148, 338, 544, 668, 706};
    QTest::newRow("row button") << QList<int>{110, 190, 206, 125} << QList<int>{110, 300, 506, 630};
}

void TestCaption::columnSeparators()
{
    QFETCH(QList<int>, sizes);
    QFETCH(QList<int>, separators);
    TQor_ColumnPanel button;
    for (int size : sizes) {
        TQor_ColumnItem &column = button.ColumnList().Add();
        column.SetColumnSize(size);
        column.SetColumnText("Ab");
    }
    QList<int> drawn;
    for (const TQor_ColumnLayout &column :
         TQor_ColumnPanel::LayoutColumns(m_measure, button.ColumnList(), 35))
        drawn += column.SeparatorX;
    QCOMPARE(drawn, separators);
}

void TestCaption::columnShortening_data()
{
    QTest::addColumn<int>("size");
    QTest::addColumn<int>("characters");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<int>("x");

    // 30 characters take 180 px, past 110 - 4. The 13 letters and dots left take 96, and x is 55 -
    // 48 = 7: unlike a caption, a shortened column gets no extra pixel.
    QTest::newRow("30 characters in 110 cut to 13") << 110 << 30 << "abcdefghijklm..." << 55 - 48;
    QTest::newRow("exactly C - 4 stays whole") << 110 << 17 << letters(17).c_str() << 55 - 51;
    // The same 102 px that fit a column of 110 exceed 105 - 4 = 101 here. Halving 105 rounds down
    // to 52.
    QTest::newRow("one pixel wider is cut") << 105 << 17 << "abcdefghijkl..." << 52 - 45;
    QTest::newRow("C 20: four dots") << 20 << 3 << "...." << 10 - 12;
}

void TestCaption::columnShortening()
{
    QFETCH(int, size);
    QFETCH(int, characters);
    QFETCH(QString, expected);
    QFETCH(int, x);
    TQor_ColumnPanel button;
    TQor_ColumnItem &column = button.ColumnList().Add();
    column.SetColumnSize(size);
    column.SetColumnText(letters(characters));
    const auto layout = TQor_ColumnPanel::LayoutColumns(m_measure, button.ColumnList(), 35);
    QCOMPARE(QString::fromStdString(layout.at(0).Text), expected);
    QCOMPARE(layout.at(0).X, x);
    QCOMPARE(layout.at(0).Y, 35 / 2 - 13 / 2);
}

void TestCaption::columnLineBreaksShownAsSpaces()
{
    TQor_ColumnPanel button;
    TQor_ColumnItem &column = button.ColumnList().Add();
    column.SetColumnSize(190);
    // Carriage return and line feed each become a space, hence two in the result. At 60 px the
    // text is far below the column's limit, so no shortening interferes.
    column.SetColumnText("Call\r\nhome");
    const auto layout = TQor_ColumnPanel::LayoutColumns(m_measure, button.ColumnList(), 35);
    QCOMPARE(layout.at(0).Text, std::string("Call  home"));
}

void TestCaption::emptyColumnListLaysOutNothing()
{
    TQor_ColumnPanel button;
    QVERIFY(TQor_ColumnPanel::LayoutColumns(m_measure, button.ColumnList(), 35).empty());
}

// Assigning columns gives one default column per source column, as the collection copies items.
void TestCaption::columnAssignmentKeepsDefaults()
{
    TQor_ColumnPanel source;
    TQor_ColumnItem &column = source.ColumnList().Add();
    column.SetColumnText("Time");
    column.SetColumnSize(110);
    source.ColumnList().Add();
    TQor_ColumnPanel target;
    target.SetColumnList(source.ColumnList());
    // The number of columns carries over but their values do not: "Time" and 110 in the source
    // arrive as the defaults "Text" and 40.
    QCOMPARE(target.ColumnList().Count(), 2);
    QCOMPARE(target.ColumnList().Items(0).ColumnText(), std::string("Text"));
    QCOMPARE(target.ColumnList().Items(0).ColumnSize(), 40);
}

// The panels built above are widgets, which need an application object before they are
// constructed; this main provides it.
QTEST_MAIN(TestCaption)
#include "tst_Qor_Caption.moc"
