#pragma once

#include "Rect.h"

#include <QRegion>

// A set of pixels in client coordinates, as clip regions and window shapes use it.
class TRegion
{
public:
    TRegion() = default;

    // Exactly the half-open rectangle.
    static TRegion CreateRectRgn(int left, int top, int right, int bottom);
    // The half-open rectangle with each corner cut along an ellipse of the given width and
    // height (a corner ellipse below 2 px in either direction leaves the corner square).
    static TRegion CreateRoundRectRgn(int left, int top, int right, int bottom, int ellipseWidth,
                                      int ellipseHeight);

    bool Contains(int x, int y) const;
    bool IsEmpty() const { return m_region.isEmpty(); }
    // The pixels of the region that lie less than width (horizontally) or height (vertically)
    // from its outside: the frame that FrameRgn paints.
    TRegion Frame(int width, int height) const;

    const QRegion &ToQRegion() const { return m_region; }

private:
    explicit TRegion(QRegion region) : m_region(std::move(region)) {}
    QRegion m_region;
};
