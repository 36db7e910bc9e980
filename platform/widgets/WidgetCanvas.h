#pragma once

#include "Bitmap.h"
#include "Color.h"
#include "Rect.h"
#include "Region.h"

#include <QPainter>
#include <QWidget>

// A control's own canvas during its paint: it only ever receives a finished bitmap, copied in
// one step, optionally clipped to a region.
class TWidgetCanvas
{
public:
    explicit TWidgetCanvas(QWidget *widget) : m_painter(widget) {}

    void SelectClipRgn(const TRegion &region) { m_painter.setClipRegion(region.ToQRegion()); }
    void Draw(int x, int y, const TBitmap &bitmap) { m_painter.drawImage(x, y, bitmap.Image()); }
    // The background erase: fills the rectangle with one colour.
    void FillRect(const TRect &rect, TColor color)
    {
        const TColor rgb = ColorToRGB(color);
        m_painter.fillRect(rect.Left, rect.Top, rect.Width(), rect.Height(),
                           QColor(RedOf(rgb), GreenOf(rgb), BlueOf(rgb)));
    }

private:
    QPainter m_painter;
};
