#pragma once

#include "Bitmap.h"
#include "Region.h"

#include <QMap>
#include <QStringList>

// Pictures as text, one string per pixel row, so that a failing comparison shows the shape.

// Each pixel as the character its colour has in the legend; '?' for a colour not in it.
inline QStringList PixelArt(TBitmap &bitmap, const QMap<TColor, QChar> &legend)
{
    QStringList rows;
    for (int y = 0; y < bitmap.Height(); ++y) {
        QString row;
        for (int x = 0; x < bitmap.Width(); ++x)
            row += legend.value(bitmap.Canvas().Pixel(x, y), QLatin1Char('?'));
        rows += row;
    }
    return rows;
}

// '#' for the pixels of the region inside the area, '.' for the others.
inline QStringList RegionArt(const TRegion &region, const TRect &area)
{
    QStringList rows;
    for (int y = area.Top; y < area.Bottom; ++y) {
        QString row;
        for (int x = area.Left; x < area.Right; ++x)
            row += region.Contains(x, y) ? QLatin1Char('#') : QLatin1Char('.');
        rows += row;
    }
    return rows;
}
