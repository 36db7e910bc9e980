/*
 * Tests drawing on a bitmap's canvas by comparing pixels with expected pictures. A test sets pen
 * and brush, draws on a new bitmap, whose pixels start out white, and reads the result back either
 * as text through PixelArt or as a set of points through PixelsOf. The pictures use the characters
 * of kLegend, where '.' is the white background and 'P' the red pen. Common to the shapes is that
 * right and bottom edges and line ends are exclusive, and that drawing outside the bitmap is cut
 * off without an error.
 */
#include "Bitmap.h"
#include "PixelArt.h"

#include <QPoint>
#include <QRect>
#include <QSet>
#include <QTest>
#include <cstdlib>
#include <vector>

namespace {

// The colours the pictures below are drawn in, and their characters.
const QMap<TColor, QChar> kLegend = {
    {clWhite, '.'}, {clRed, 'P'}, {clBlue, 'B'}, {clGreen, 'G'}, {clLime, 'L'}};

// Builds a source bitmap from a picture, the reverse of PixelArt. The width comes from the first
// row, so there must be at least one row and none may be shorter than the first. A character
// missing from the legend becomes black, which PixelArt would show as '?'.
void PaintArt(TBitmap &bitmap, const QStringList &rows)
{
    bitmap.SetSize(int(rows.first().size()), int(rows.size()));
    for (int y = 0; y < bitmap.Height(); ++y) {
        for (int x = 0; x < bitmap.Width(); ++x)
            bitmap.Canvas().SetPixel(x, y, kLegend.key(rows[y][x], clBlack));
    }
}

QSet<QPoint> PixelsOf(TBitmap &bitmap, TColor color)
{
    QSet<QPoint> pixels;
    for (int y = 0; y < bitmap.Height(); ++y) {
        for (int x = 0; x < bitmap.Width(); ++x) {
            // Compares for the exact colour, so a pixel blended by smoothing would not be counted.
            if (bitmap.Canvas().Pixel(x, y) == color)
                pixels.insert(QPoint(x, y));
        }
    }
    return pixels;
}

} // namespace

class CanvasTest : public QObject
{
    Q_OBJECT
private slots:
    void rectangleOfOneColourFillsExactlyTheRectangle();
    void rectangle_data();
    void rectangle();
    void lineTo_data();
    void lineTo();
    void lineToMovesThePenEvenWhenClear();
    void polyline_data();
    void polyline();
    void pixelsOutsideTheBitmapAreIgnored();
    void colours_data();
    void colours();
    void draw_data();
    void draw();
    void transparentColourIsTheBottomLeftPixel();
    void frameRgn_data();
    void frameRgn();
};

void CanvasTest::rectangleOfOneColourFillsExactlyTheRectangle()
{
    TBitmap bitmap(16, 12);
    bitmap.Canvas().Pen = {clRed, psSolid};
    bitmap.Canvas().Brush = {clRed, bsSolid};
    bitmap.Canvas().Rectangle(2, 3, 12, 9);

    const QSet<QPoint> painted = PixelsOf(bitmap, clRed);
    // Right and bottom are exclusive: columns 2 to 11 and rows 3 to 8 give 10 * 6 = 60 pixels. The
    // count together with the check that each pixel lies inside proves that the rectangle is
    // filled without holes.
    QCOMPARE(painted.size(), 60);
    for (const QPoint &pixel : painted)
        QVERIFY2(QRect(2, 3, 10, 6).contains(pixel),
                 qPrintable(QString("stray pixel at %1, %2").arg(pixel.x()).arg(pixel.y())));
}

void CanvasTest::rectangle_data()
{
    QTest::addColumn<TPen>("pen");
    QTest::addColumn<TBrush>("brush");
    QTest::addColumn<TRect>("rect");
    QTest::addColumn<QStringList>("expected");

    const TPen red{clRed, psSolid};
    const TPen clearPen{clRed, psClear};
    const TBrush blue{clBlue, bsSolid};
    const TBrush clearBrush{clBlue, bsClear};
    // Covers columns 1 to 5 and rows 1 to 4, since 6 and 5 are the exclusive edges.
    const TRect rect{1, 1, 6, 5};

    QTest::newRow("pen and brush of one colour")
        << red << TBrush{clRed, bsSolid} << rect
        << QStringList{"........", ".PPPPP..", ".PPPPP..", ".PPPPP..", ".PPPPP..", "........"};
    QTest::newRow("outline inside the rectangle")
        << red << blue << rect
        << QStringList{"........", ".PPPPP..", ".PBBBP..", ".PBBBP..", ".PPPPP..", "........"};
    QTest::newRow("clear brush draws the outline only")
        << red << clearBrush << rect
        << QStringList{"........", ".PPPPP..", ".P...P..", ".P...P..", ".PPPPP..", "........"};
    // Without a pen the fill stops one pixel earlier on the right and at the bottom, leaving
    // columns 1 to 4 and rows 1 to 3. The left and top sides, where the outline would be, are
    // filled.
    QTest::newRow("clear pen fills one pixel less right and bottom")
        << clearPen << blue << rect
        << QStringList{"........", ".BBBB...", ".BBBB...", ".BBBB...", "........", "........"};
    QTest::newRow("clear pen and brush draw nothing")
        << clearPen << clearBrush << rect
        << QStringList{"........", "........", "........", "........", "........", "........"};
    // With a width of 1 the outline takes up the whole rectangle and no brush colour shows.
    QTest::newRow("one pixel wide") << red << blue << TRect{1, 1, 2, 5}
                                    << QStringList{"........", ".P......", ".P......",
                                                   ".P......", ".P......", "........"};
    QTest::newRow("empty") << red << blue << TRect{3, 1, 3, 5}
                           << QStringList{"........", "........", "........",
                                          "........", "........", "........"};
    // Swapped corners are not put in order; such a rectangle draws nothing, like an empty one.
    QTest::newRow("reversed") << red << blue << TRect{6, 5, 1, 1}
                              << QStringList{"........", "........", "........",
                                             "........", "........", "........"};
    // The left and top outline fall outside the bitmap. What remains is the right side in column 3
    // and the bottom in row 2, so clipping must not move the outline to the bitmap's edge.
    QTest::newRow("clipped by the bitmap")
        << red << blue << TRect{-3, -2, 4, 3}
        << QStringList{"BBBP....", "BBBP....", "PPPP....", "........", "........", "........"};
}

void CanvasTest::rectangle()
{
    QFETCH(TPen, pen);
    QFETCH(TBrush, brush);
    QFETCH(TRect, rect);
    QFETCH(QStringList, expected);

    TBitmap bitmap(8, 6);
    bitmap.Canvas().Pen = pen;
    bitmap.Canvas().Brush = brush;
    bitmap.Canvas().Rectangle(rect);

    QCOMPARE(PixelArt(bitmap, kLegend), expected);
}

void CanvasTest::lineTo_data()
{
    QTest::addColumn<QPoint>("from");
    QTest::addColumn<QPoint>("to");

    // The longest offset is 7, so from the centre of a 21 by 21 bitmap each line stays within 3 to
    // 17 and no pixel is lost to clipping.
    const QPoint centre(10, 10);
    const std::vector<std::pair<const char *, QPoint>> offsets = {
        {"right", {5, 0}},
        {"left", {-5, 0}},
        {"down", {0, 5}},
        {"up", {0, -5}},
        {"down right", {5, 5}},
        {"down left", {-5, 5}},
        {"up right", {5, -5}},
        {"up left", {-5, -5}},
        {"shallow down right", {7, 3}},
        {"steep down right", {3, 7}},
        {"shallow down left", {-7, 3}},
        {"steep down left", {-3, 7}},
        {"shallow up right", {7, -3}},
        {"steep up right", {3, -7}},
        {"shallow up left", {-7, -3}},
        {"steep up left", {-3, -7}},
        {"halfway steps", {4, 2}},
        {"one pixel", {1, 0}},
        {"one diagonal pixel", {-1, 1}},
        {"no length", {0, 0}},
    };
    for (const auto &[name, offset] : offsets)
        QTest::newRow(name) << centre << centre + offset;
}

// The line covers one pixel per step along its longer axis, from the start point up to but
// not including the end point, each within half a pixel of the ideal line.
void CanvasTest::lineTo()
{
    QFETCH(QPoint, from);
    QFETCH(QPoint, to);

    TBitmap bitmap(21, 21);
    bitmap.Canvas().Pen = {clRed, psSolid};
    bitmap.Canvas().MoveTo(from.x(), from.y());
    bitmap.Canvas().LineTo(to.x(), to.y());

    const QPoint delta = to - from;
    // An exact diagonal counts as going along x; both axes have the same number of steps there.
    const bool xMajor = std::abs(delta.x()) >= std::abs(delta.y());
    const int steps = std::max(std::abs(delta.x()), std::abs(delta.y()));
    const QSet<QPoint> painted = PixelsOf(bitmap, clRed);
    QCOMPARE(painted.size(), steps);
    // A line without length paints nothing, not even its start. The checks below would fail on the
    // missing start pixel and divide by a zero majorDelta.
    if (steps == 0)
        return;
    QVERIFY(painted.contains(from));
    QVERIFY(!painted.contains(to));

    const int majorFrom = xMajor ? from.x() : from.y();
    const int minorFrom = xMajor ? from.y() : from.x();
    const int majorDelta = xMajor ? delta.x() : delta.y();
    const int minorDelta = xMajor ? delta.y() : delta.x();
    QSet<int> majors;
    for (const QPoint &pixel : painted) {
        const int major = xMajor ? pixel.x() : pixel.y();
        const int minor = xMajor ? pixel.y() : pixel.x();
        // For the offset 7, 3 the first step right has the ideal height 10 + 3 / 7, about 10.43,
        // so a pixel at 10 passes and one at 11 does not. For 4, 2 the same step lies at 10.5, and
        // either neighbour is accepted.
        const double ideal = minorFrom + double(major - majorFrom) * minorDelta / majorDelta;
        QVERIFY2(std::abs(minor - ideal) <= 0.5,
                 qPrintable(QString("pixel %1, %2 is off the line").arg(pixel.x()).arg(pixel.y())));
        // The product is negative for a pixel behind the start, whichever way the line runs. The
        // second part leaves out the end point, which is exactly steps away.
        QVERIFY2((major - majorFrom) * majorDelta >= 0 && std::abs(major - majorFrom) < steps,
                 qPrintable(QString("pixel %1, %2 is beyond an end").arg(pixel.x()).arg(pixel.y())));
        majors.insert(major);
    }
    // As many different positions as pixels means one pixel per step, with no gap and no doubled
    // step.
    QCOMPARE(majors.size(), steps);
}

void CanvasTest::lineToMovesThePenEvenWhenClear()
{
    TBitmap bitmap(8, 8);
    TCanvas &canvas = bitmap.Canvas();
    canvas.Pen = {clRed, psClear};
    canvas.MoveTo(1, 1);
    canvas.LineTo(6, 1);
    // A clear pen paints nothing but still moves, so the next line starts at 6, 1 and not at 1, 1.
    QCOMPARE(canvas.PenPos(), (TPoint{6, 1}));
    QVERIFY(PixelsOf(bitmap, clRed).isEmpty());

    canvas.Pen.Style = psSolid;
    canvas.LineTo(6, 5);
    QCOMPARE(canvas.PenPos(), (TPoint{6, 5}));
    QCOMPARE(PixelsOf(bitmap, clRed), (QSet<QPoint>{{6, 1}, {6, 2}, {6, 3}, {6, 4}}));
}

void CanvasTest::polyline_data()
{
    QTest::addColumn<QList<QPoint>>("points");
    QTest::addColumn<QStringList>("expected");

    // Each segment paints its start and leaves out its end, so a joint is painted by the segment
    // that follows it. The last point, 1, 4, has no following segment and stays white.
    QTest::newRow("joints painted, last point left out")
        << QList<QPoint>{{1, 1}, {5, 1}, {5, 4}, {1, 4}}
        << QStringList{".......", ".PPPPP.", ".....P.", ".....P.", "..PPPP.", "......."};
    // Repeating the first point closes the figure: the final end point is left out by the last
    // segment but was already painted as the start of the first one.
    QTest::newRow("closed figure is the rectangle outline")
        << QList<QPoint>{{1, 1}, {5, 1}, {5, 4}, {1, 4}, {1, 1}}
        << QStringList{".......", ".PPPPP.", ".P...P.", ".P...P.", ".PPPPP.", "......."};
    QTest::newRow("diagonal joint") << QList<QPoint>{{0, 0}, {3, 3}, {6, 0}}
                                    << QStringList{"P......", ".P...P.", "..P.P..",
                                                   "...P...", ".......", "......."};
    // A single point has no segment, so unlike SetPixel it leaves no dot.
    QTest::newRow("one point draws nothing")
        << QList<QPoint>{{2, 2}}
        << QStringList{".......", ".......", ".......", ".......", ".......", "......."};
    QTest::newRow("no points draw nothing")
        << QList<QPoint>{} << QStringList{".......", ".......", ".......", ".......", ".......", "......."};
}

void CanvasTest::polyline()
{
    QFETCH(QList<QPoint>, points);
    QFETCH(QStringList, expected);

    std::vector<TPoint> polyline;
    for (const QPoint &point : points)
        polyline.push_back({point.x(), point.y()});
    TBitmap bitmap(7, 6);
    bitmap.Canvas().Pen = {clRed, psSolid};
    bitmap.Canvas().Polyline(polyline);

    QCOMPARE(PixelArt(bitmap, kLegend), expected);
}

void CanvasTest::pixelsOutsideTheBitmapAreIgnored()
{
    TBitmap bitmap(4, 3);
    TCanvas &canvas = bitmap.Canvas();
    // The bitmap is 4 by 3, so these are the first positions beyond each of its four sides.
    // Writing there changes nothing and reading gives clNone, which tells them from white pixels.
    for (const QPoint &outside : {QPoint(-1, 0), QPoint(0, -1), QPoint(4, 0), QPoint(0, 3)}) {
        canvas.SetPixel(outside.x(), outside.y(), clRed);
        QCOMPARE(canvas.Pixel(outside.x(), outside.y()), clNone);
    }
    canvas.Pen = {clRed, psSolid};
    // Both ends and the whole line lie above the bitmap, although its x range crosses it.
    canvas.MoveTo(-100, -5);
    canvas.LineTo(100, -5);
    canvas.Rectangle(10, 10, 20, 20);
    QVERIFY(PixelsOf(bitmap, clRed).isEmpty());

    TBitmap empty;
    QVERIFY(empty.Empty());
    // A bitmap without size still has a canvas that accepts drawing calls; they have no effect,
    // and reading a pixel gives clNone.
    empty.Canvas().Rectangle(0, 0, 5, 5);
    empty.Canvas().LineTo(5, 5);
    QCOMPARE(empty.Canvas().Pixel(0, 0), clNone);
}

void CanvasTest::colours_data()
{
    QTest::addColumn<TColor>("color");
    QTest::addColumn<TColor>("painted");

    QTest::newRow("plain colour") << TColor(0x123456) << TColor(0x123456);
    // Only the low three bytes make the colour, so 0x02123456 is painted as 0x123456.
    QTest::newRow("high byte ignored") << TColor(0x02123456) << TColor(0x123456);
    // The system colours have fixed values here, so a picture drawn with them has the same pixels
    // on each desktop.
    QTest::newRow("button face") << clBtnFace << RGBColor(0xEC, 0xE9, 0xD8);
    QTest::newRow("window") << clWindow << clWhite;
    QTest::newRow("window text") << clWindowText << clBlack;
    QTest::newRow("highlight") << clHighlight << RGBColor(0x31, 0x6A, 0xC5);
}

void CanvasTest::colours()
{
    QFETCH(TColor, color);
    QFETCH(TColor, painted);

    // The conversion function and the canvas have to agree: a pixel set with a system colour reads
    // back as the plain colour, not as the constant it was set with.
    QCOMPARE(ColorToRGB(color), painted);
    TBitmap bitmap(2, 2);
    bitmap.Canvas().SetPixel(1, 1, color);
    QCOMPARE(bitmap.Canvas().Pixel(1, 1), painted);
}

void CanvasTest::draw_data()
{
    QTest::addColumn<QStringList>("source");
    QTest::addColumn<bool>("transparent");
    QTest::addColumn<QPoint>("at");
    QTest::addColumn<QStringList>("expected");

    // The bottom-left pixel is 'G', so a transparent drawing leaves out all green pixels and only
    // the four red ones arrive.
    const QStringList greenKey{"GPG", "PPG", "GGP"};
    QTest::newRow("opaque") << greenKey << false << QPoint(2, 1)
                            << QStringList{".......", "..GPG..", "..PPG..", "..GGP..", "......."};
    QTest::newRow("bottom-left colour left out")
        << greenKey << true << QPoint(2, 1)
        << QStringList{".......", "...P...", "..PP...", "....P..", "......."};
    // The last row now starts with 'P', so the same kind of picture loses its red pixels and keeps
    // the green ones. The left-out colour thus depends on the picture and is not a fixed one.
    QTest::newRow("other bottom-left colour left out")
        << QStringList{"GPG", "PPG", "PGP"} << true << QPoint(2, 1)
        << QStringList{".......", "..G.G..", "....G..", "...G...", "......."};
    // Shifted by -1, -1 the source pixel 1, 1 lands on 0, 0 and 2, 2 lands on 1, 1. The key still
    // comes from the bottom-left source pixel, even though that pixel itself is clipped.
    QTest::newRow("clipped top-left") << greenKey << true << QPoint(-1, -1)
                                      << QStringList{"P......", ".P.....", ".......", ".......", "......."};
    QTest::newRow("clipped bottom-right")
        << greenKey << false << QPoint(5, 3)
        << QStringList{".......", ".......", ".......", ".....GP", ".....PP"};
    // The target is 7 pixels wide, so x = 7 is the first column beyond it.
    QTest::newRow("wholly outside") << greenKey << false << QPoint(7, 0)
                                    << QStringList{".......", ".......", ".......", ".......", "......."};
}

void CanvasTest::draw()
{
    QFETCH(QStringList, source);
    QFETCH(bool, transparent);
    QFETCH(QPoint, at);
    QFETCH(QStringList, expected);

    TBitmap picture;
    PaintArt(picture, source);
    picture.SetTransparent(transparent);
    TBitmap bitmap(7, 5);
    bitmap.Canvas().Draw(at.x(), at.y(), picture);

    QCOMPARE(PixelArt(bitmap, kLegend), expected);
}

void CanvasTest::transparentColourIsTheBottomLeftPixel()
{
    TBitmap picture;
    PaintArt(picture, {"PG", "LB"});
    QVERIFY(!picture.Transparent());
    QCOMPARE(picture.TransparentColor(), clLime);
    // The key follows the pixel as it is now: painting the corner blue changes the transparent
    // colour at once, without setting it anywhere.
    picture.Canvas().SetPixel(0, 1, clBlue);
    QCOMPARE(picture.TransparentColor(), clBlue);

    picture.SetTransparent(true);
    TBitmap copy;
    // Assign takes over the transparent flag along with the pixels.
    copy.Assign(picture);
    QVERIFY(copy.Transparent());
    QCOMPARE(PixelArt(copy, kLegend), (QStringList{"PG", "BB"}));

    // An empty bitmap has no bottom-left pixel, so its key is clNone, and drawing it leaves the
    // target unchanged.
    QCOMPARE(TBitmap().TransparentColor(), clNone);
    TBitmap target(3, 3);
    target.Canvas().Draw(0, 0, TBitmap());
    QCOMPARE(PixelArt(target, kLegend), (QStringList{"...", "...", "..."}));
}

void CanvasTest::frameRgn_data()
{
    QTest::addColumn<TRegion>("region");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::addColumn<QStringList>("expected");

    // The region covers columns 1 to 10 and rows 1 to 8. The frame lies inside it, so the
    // outermost ring of the bitmap stays white in the pictures for it.
    const TRegion rect = TRegion::CreateRectRgn(1, 1, 11, 9);
    const TRegion round = TRegion::CreateRoundRectRgn(0, 0, 12, 10, 10, 10);
    // clang-format off
    QTest::newRow("rectangle, 1 pixel") << rect << 1 << 1 << QStringList{
        "............",
        ".PPPPPPPPPP.",
        ".P........P.",
        ".P........P.",
        ".P........P.",
        ".P........P.",
        ".P........P.",
        ".P........P.",
        ".PPPPPPPPPP.",
        "............",
    };
    QTest::newRow("rectangle, 2 pixels") << rect << 2 << 2 << QStringList{
        "............",
        ".PPPPPPPPPP.",
        ".PPPPPPPPPP.",
        ".PP......PP.",
        ".PP......PP.",
        ".PP......PP.",
        ".PP......PP.",
        ".PPPPPPPPPP.",
        ".PPPPPPPPPP.",
        "............",
    };
    // The width is the thickness of the left and right sides and the height that of the top and
    // bottom, so exchanging the two arguments shows up here.
    QTest::newRow("rectangle, 2 wide and 1 high") << rect << 2 << 1 << QStringList{
        "............",
        ".PPPPPPPPPP.",
        ".PP......PP.",
        ".PP......PP.",
        ".PP......PP.",
        ".PP......PP.",
        ".PP......PP.",
        ".PP......PP.",
        ".PPPPPPPPPP.",
        "............",
    };
    // The frame follows the steps of the rounded corner. The pixel 2, 1 belongs to it because 2, 0
    // above it is outside the region, while 3, 1 has region on all sides and stays white.
    QTest::newRow("round rectangle, 1 pixel") << round << 1 << 1 << QStringList{
        "...PPPPPP...",
        ".PP......PP.",
        ".P........P.",
        "P..........P",
        "P..........P",
        "P..........P",
        "P..........P",
        ".P........P.",
        ".PP......PP.",
        "...PPPPPP...",
    };
    // With a thickness of 2, row 1 is painted from end to end, since two pixels above it lies
    // outside the region.
    QTest::newRow("round rectangle, 2 pixels") << round << 2 << 2 << QStringList{
        "...PPPPPP...",
        ".PPPPPPPPPP.",
        ".PP......PP.",
        "PP........PP",
        "PP........PP",
        "PP........PP",
        "PP........PP",
        ".PP......PP.",
        ".PPPPPPPPPP.",
        "...PPPPPP...",
    };
    // clang-format on
}

void CanvasTest::frameRgn()
{
    QFETCH(TRegion, region);
    QFETCH(int, width);
    QFETCH(int, height);
    QFETCH(QStringList, expected);

    // The size matches the expected pictures, and the round region reaches all four edges of it.
    // Its frame must be drawn there too, so the area beyond the bitmap has to count as outside the
    // region.
    TBitmap bitmap(12, 10);
    bitmap.Canvas().FrameRgn(region, clRed, width, height);

    QCOMPARE(PixelArt(bitmap, kLegend), expected);
}

// The bitmaps are drawn on without a GUI application, so these tests need no display.
QTEST_GUILESS_MAIN(CanvasTest)
#include "tst_Canvas.moc"
