#pragma once

#include "Bitmap.h"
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

private:
    QPainter m_painter;
};
