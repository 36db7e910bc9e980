#pragma once

#include "Bitmap.h"
#include "Qor_CanvasStyle.h"
#include "Region.h"

#include <QCursor>
#include <QStringList>
#include <QWidget>

// Helpers of the tests that paint real controls on the offscreen platform.

// The cursor's position carries over from one test to the next; parked off every window it
// sends no stray enter events.
inline void ParkCursor()
{
    QCursor::setPos(-100, -100);
}

// What the widget paints now, as a bitmap of its size.
inline void GrabWidget(QWidget *widget, TBitmap &into)
{
    into.Assign(widget->grab().toImage());
}

// One flat colour and a square one-pixel frame, so that each pixel of the face is predictable.
inline void FlatStyle(TQor_CanvasStyle &style, TColor fill, TColor frame)
{
    style.SetGradient(gNone);
    style.SetColor(fill);
    style.SetRounded(false);
    style.BorderStyle().SetVisible(true);
    style.BorderStyle().SetColor(frame);
}

// The first few pixels of the region where the two pictures differ, "x,y got want" each;
// empty when they agree there.
inline QStringList PixelDifferences(TBitmap &got, TBitmap &want, const TRegion &where)
{
    QStringList differences;
    for (int y = 0; y < want.Height(); ++y) {
        for (int x = 0; x < want.Width(); ++x) {
            if (!where.Contains(x, y))
                continue;
            const TColor a = got.Canvas().Pixel(x, y);
            const TColor b = want.Canvas().Pixel(x, y);
            if (a != b && differences.size() < 8)
                differences << QStringLiteral("%1,%2 %3 %4").arg(x).arg(y).arg(a, 6, 16).arg(b, 6, 16);
        }
    }
    return differences;
}

// The same over the whole picture, which must have the same size.
inline QStringList PixelDifferences(TBitmap &got, TBitmap &want)
{
    if (got.Width() != want.Width() || got.Height() != want.Height())
        return {QStringLiteral("size %1x%2, want %3x%4")
                    .arg(got.Width())
                    .arg(got.Height())
                    .arg(want.Width())
                    .arg(want.Height())};
    return PixelDifferences(got, want, TRegion::CreateRectRgn(0, 0, want.Width(), want.Height()));
}
