/*
 * Checks the shapes of regions pixel by pixel, without a display. RegionArt draws a region over a
 * rectangle as rows of # and dots, which are compared with drawn rows or, for the table of rounded
 * rectangles, reduced by RowInsets to one number a row. The drawing covers only its rectangle, so
 * some tests also subtract one QRegion from another to prove that no pixel lies outside.
 */
#include "PixelArt.h"
#include "Region.h"

#include <QTest>

namespace {

// How many pixels each row of the region leaves out at the left of the rectangle, from the
// top row down. Fails the test when a row is not one unbroken span centred in the rectangle.
QList<int> RowInsets(const TRegion &region, const TRect &rect)
{
    QList<int> insets;
    for (const QString &row : RegionArt(region, rect)) {
        const int left = int(row.indexOf('#'));
        const int right = int(row.size() - 1 - row.lastIndexOf('#'));
        const int inside = int(row.count('#'));
        // Equal ends are not enough: #..# has 0 on both sides, but 2 pixels where 4 are due, so
        // the count finds the gap.
        if (left < 0 || left != right || inside != rect.Width() - left - right) {
            // qFail records the failure but does not leave the function. The empty list returned
            // then differs from the twelve insets a row expects.
            QTest::qFail(qPrintable("row is not a centred span: " + row), __FILE__, __LINE__);
            return {};
        }
        insets += left;
    }
    return insets;
}

} // namespace

class RegionTest : public QObject
{
    Q_OBJECT
private slots:
    void rectRegionIsTheHalfOpenRectangle();
    void roundRectRegion_data();
    void roundRectRegion();
    void roundRectEllipseLargerThanTheRectangle();
    void emptyRectangleGivesAnEmptyRegion();
    void frame_data();
    void frame();
};

void RegionTest::rectRegionIsTheHalfOpenRectangle()
{
    // The right and bottom edges are excluded: columns 2 to 11 and rows 3 to 8 are filled.
    const TRegion region = TRegion::CreateRectRgn(2, 3, 12, 9);
    QCOMPARE(RegionArt(region, {0, 0, 14, 11}), (QStringList{
                                                    "..............",
                                                    "..............",
                                                    "..............",
                                                    "..##########..",
                                                    "..##########..",
                                                    "..##########..",
                                                    "..##########..",
                                                    "..##########..",
                                                    "..##########..",
                                                    "..............",
                                                    "..............",
                                                }));
    QCOMPARE(region.ToQRegion(), QRegion(2, 3, 10, 6));
}

void RegionTest::roundRectRegion_data()
{
    QTest::addColumn<TRect>("rect");
    QTest::addColumn<int>("ellipseWidth");
    QTest::addColumn<int>("ellipseHeight");
    QTest::addColumn<QList<int>>("insets");

    const QList<int> square(12, 0);
    // The sizes are those of the whole ellipse, so each corner takes a quarter of it, 5 by 5
    // pixels. The top row loses 3 pixels at each end and keeps 14 of 20; the bottom rows mirror
    // the top ones.
    QTest::newRow("10 x 10 corners") << TRect{0, 0, 20, 12} << 10 << 10
                                     << QList<int>{3, 1, 1, 0, 0, 0, 0, 0, 0, 1, 1, 3};
    QTest::newRow("10 x 10 corners, moved")
        << TRect{5, 7, 25, 19} << 10 << 10 << QList<int>{3, 1, 1, 0, 0, 0, 0, 0, 0, 1, 1, 3};
    // The corners are 8 wide and 3 high, so the rounding is over within three rows: 4, 1, 0.
    QTest::newRow("wide corners") << TRect{0, 0, 20, 12} << 16 << 6
                                  << QList<int>{4, 1, 0, 0, 0, 0, 0, 0, 0, 0, 1, 4};
    QTest::newRow("tall corners") << TRect{0, 0, 20, 12} << 4 << 10
                                  << QList<int>{1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1};
    QTest::newRow("odd corners") << TRect{0, 0, 20, 12} << 5 << 5
                                 << QList<int>{1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1};
    QTest::newRow("ellipse 0 is square") << TRect{0, 0, 20, 12} << 0 << 0 << square;
    QTest::newRow("ellipse 1 is square") << TRect{0, 0, 20, 12} << 1 << 1 << square;
    // One side of 1 is enough to leave the corners square, although the other is 10.
    QTest::newRow("flat ellipse is square") << TRect{0, 0, 20, 12} << 10 << 1 << square;
    QTest::newRow("negative ellipse is square") << TRect{0, 0, 20, 12} << -4 << -4 << square;
}

// Every row is one span, the same at both ends, and nothing lies outside the rectangle.
void RegionTest::roundRectRegion()
{
    QFETCH(TRect, rect);
    QFETCH(int, ellipseWidth);
    QFETCH(int, ellipseHeight);
    QFETCH(QList<int>, insets);

    const TRegion region = TRegion::CreateRoundRectRgn(rect.Left, rect.Top, rect.Right, rect.Bottom,
                                                       ellipseWidth, ellipseHeight);
    QCOMPARE(RowInsets(region, rect), insets);
    // RowInsets sees only the rectangle; this finds pixels beyond it.
    QCOMPARE(region.ToQRegion().subtracted(QRegion(rect.Left, rect.Top, rect.Width(), rect.Height())),
             QRegion());
}

void RegionTest::roundRectEllipseLargerThanTheRectangle()
{
    const TRegion clamped = TRegion::CreateRoundRectRgn(0, 0, 10, 6, 40, 30);
    // An ellipse of 40 by 30 is cut to the rectangle's own 10 by 6, which rounds the ends until
    // the top row keeps 6 pixels.
    QCOMPARE(clamped.ToQRegion(), TRegion::CreateRoundRectRgn(0, 0, 10, 6, 10, 6).ToQRegion());
    QCOMPARE(RegionArt(clamped, {0, 0, 10, 6}), (QStringList{
                                                    "..######..",
                                                    ".########.",
                                                    "##########",
                                                    "##########",
                                                    ".########.",
                                                    "..######..",
                                                }));
}

void RegionTest::emptyRectangleGivesAnEmptyRegion()
{
    QVERIFY(TRegion().IsEmpty());
    QVERIFY(TRegion::CreateRectRgn(5, 5, 5, 9).IsEmpty());
    // Edges in reverse order are not swapped: from 5 to 2 gives no pixels, not three columns.
    QVERIFY(TRegion::CreateRectRgn(5, 5, 2, 9).IsEmpty());
    QVERIFY(TRegion::CreateRoundRectRgn(5, 5, 5, 9, 4, 4).IsEmpty());
    QVERIFY(TRegion::CreateRoundRectRgn(0, 9, 5, 5, 4, 4).IsEmpty());
    QVERIFY(TRegion().Frame(2, 2).IsEmpty());
}

void RegionTest::frame_data()
{
    QTest::addColumn<TRegion>("region");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::addColumn<QStringList>("expected");

    const TRegion rect = TRegion::CreateRectRgn(0, 0, 6, 5);
    QTest::newRow("no thickness is no frame")
        << rect << 0 << 0 << QStringList{"......", "......", "......", "......", "......"};
    // Width is the thickness at the left and right, height that at the top and bottom. Of 5 rows,
    // 2 and 2 are taken whole, and the middle one keeps a hole of 4.
    QTest::newRow("1 wide, 2 high") << rect << 1 << 2
                                    << QStringList{"######", "######", "#....#", "######", "######"};
    // Three columns from each side cover all 6, so no hole is left.
    QTest::newRow("thicker than half is the whole region")
        << rect << 3 << 3 << QStringList{"######", "######", "######", "######", "######"};
    // The pixel at 1, 1 is not in the frame although 0, 0, diagonally next to it, is outside: its
    // neighbours to the left and above belong to the region.
    QTest::newRow("small round rectangle") << TRegion::CreateRoundRectRgn(0, 0, 6, 5, 4, 4) << 1 << 1
                                           << QStringList{".####.", "#....#", "#....#", "#....#", ".####."};
}

// The frame lies inside the region: the pixels closer to the outside than the thickness.
void RegionTest::frame()
{
    QFETCH(TRegion, region);
    QFETCH(int, width);
    QFETCH(int, height);
    QFETCH(QStringList, expected);

    const TRegion frame = region.Frame(width, height);
    QCOMPARE(RegionArt(frame, {0, 0, 6, 5}), expected);
    QCOMPARE(frame.ToQRegion().subtracted(region.ToQRegion()), QRegion());
}

QTEST_GUILESS_MAIN(RegionTest)
#include "tst_Region.moc"
