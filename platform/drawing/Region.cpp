/*
 * Builds pixel sets on top of QRegion: plain rectangles, rounded rectangles assembled row by row
 * from corner insets, and the border of an existing region. Empty or inverted bounds give an empty
 * region.
 */
#include "Region.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// How many pixels row `row` (counted from the nearer edge) loses at one end, for a corner
// ellipse of radii rx and ry: a pixel stays when its centre lies inside the ellipse.
int cornerInset(int row, double rx, double ry)
{
    // Distance from the row's centre line to the ellipse's centre; rows at or past that centre
    // lose nothing. With radii of 4, rows 0 to 3 lose 2, 1, 0 and 0 pixels.
    const double dy = ry - (row + 0.5);
    if (dy <= 0)
        return 0;
    const double halfWidth = rx * std::sqrt(std::max(0.0, 1.0 - (dy / ry) * (dy / ry)));
    // The 1e-9 keeps a rounding error from cutting a pixel whose centre lies exactly on the
    // ellipse.
    return std::max(0, static_cast<int>(std::ceil(rx - halfWidth - 0.5 - 1e-9)));
}

} // namespace

TRegion TRegion::CreateRectRgn(int left, int top, int right, int bottom)
{
    if (right <= left || bottom <= top)
        return TRegion();
    return TRegion(QRegion(left, top, right - left, bottom - top));
}

TRegion TRegion::CreateRoundRectRgn(int left, int top, int right, int bottom, int ellipseWidth,
                                    int ellipseHeight)
{
    const int width = right - left;
    const int height = bottom - top;
    if (width <= 0 || height <= 0)
        return TRegion();
    ellipseWidth = std::min(ellipseWidth, width);
    ellipseHeight = std::min(ellipseHeight, height);
    if (ellipseWidth < 2 || ellipseHeight < 2)
        return CreateRectRgn(left, top, right, bottom);

    const double rx = ellipseWidth / 2.0;
    const double ry = ellipseHeight / 2.0;
    QRegion region;
    for (int row = 0; row < height; ++row) {
        const int fromNearestEdge = std::min(row, height - 1 - row);
        // The inset can use up the whole row: at width 2 with a 2 by 20 ellipse, row 0 has inset
        // 1, and the test below skips it.
        const int inset = std::min(cornerInset(fromNearestEdge, rx, ry), width / 2);
        if (width - 2 * inset > 0)
            region += QRect(left + inset, top + row, width - 2 * inset, 1);
    }
    return TRegion(region);
}

bool TRegion::Contains(int x, int y) const
{
    return m_region.contains(QPoint(x, y));
}

// A pixel is inner when the points width to its left and right and height above and below it are
// all in the region. For a 10 by 10 square, Frame(2, 1) leaves columns 0, 1, 8 and 9 and rows 0
// and 9.
TRegion TRegion::Frame(int width, int height) const
{
    const QRegion inner = m_region.translated(-width, 0)
                              .intersected(m_region.translated(width, 0))
                              .intersected(m_region.translated(0, -height))
                              .intersected(m_region.translated(0, height))
                              .intersected(m_region);
    return TRegion(m_region.subtracted(inner));
}
