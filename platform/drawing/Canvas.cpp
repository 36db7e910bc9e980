/*
 * Draws shapes, text and bitmaps into a QImage that the canvas points to but does not own, so the
 * image must outlive it. Rectangles, fills and region frames end in fillSpan, lines and single
 * pixels in plot; both clip to the image, so coordinates may lie outside it. Text goes through
 * QPainter, and bitmap copies do their own clipping. The pen position carries over from one MoveTo
 * or LineTo to the next. The direct row access needs an image with 32 bits per pixel.
 */
#include "Canvas.h"

#include "Bitmap.h"
#include "Cp1251.h"

#include <QFontMetrics>
#include <QPainter>
#include <algorithm>
#include <cstdlib>

namespace {

// Resolves system colours first, as their low byte is an index and not a colour, then reverses the
// channel order: clRed, 0x0000FF, becomes 0xFFFF0000, with full alpha.
QRgb toRgb(TColor color)
{
    const TColor rgb = ColorToRGB(color);
    return qRgb(RedOf(rgb), GreenOf(rgb), BlueOf(rgb));
}

TColor fromRgb(QRgb rgb)
{
    return RGBColor(qRed(rgb), qGreen(rgb), qBlue(rgb));
}

} // namespace

void TCanvas::fillSpan(int left, int top, int right, int bottom, TColor color)
{
    left = std::max(left, 0);
    top = std::max(top, 0);
    right = std::min(right, m_image->width());
    bottom = std::min(bottom, m_image->height());
    if (left >= right || top >= bottom)
        return;
    const QRgb rgb = toRgb(color);
    for (int y = top; y < bottom; ++y) {
        auto *line = reinterpret_cast<QRgb *>(m_image->scanLine(y));
        std::fill(line + left, line + right, rgb);
    }
}

void TCanvas::plot(int x, int y, TColor color)
{
    if (x < 0 || y < 0 || x >= m_image->width() || y >= m_image->height())
        return;
    reinterpret_cast<QRgb *>(m_image->scanLine(y))[x] = toRgb(color);
}

void TCanvas::Rectangle(int left, int top, int right, int bottom)
{
    if (right <= left || bottom <= top)
        return;
    if (Pen.Style == psClear) {
        if (Brush.Style == bsSolid)
            fillSpan(left, top, right - 1, bottom - 1, Brush.Color);
        return;
    }
    // In a rectangle 1 pixel wide, left + 1 exceeds right - 1; fillSpan drops such an inverted
    // span, and only the outline appears.
    if (Brush.Style == bsSolid)
        fillSpan(left + 1, top + 1, right - 1, bottom - 1, Brush.Color);
    fillSpan(left, top, right, top + 1, Pen.Color);
    fillSpan(left, bottom - 1, right, bottom, Pen.Color);
    fillSpan(left, top, left + 1, bottom, Pen.Color);
    fillSpan(right - 1, top, right, bottom, Pen.Color);
}

void TCanvas::FillRect(const TRect &rect)
{
    fillSpan(rect.Left, rect.Top, rect.Right, rect.Bottom, Brush.Color);
}

void TCanvas::MoveTo(int x, int y)
{
    m_penPos = {x, y};
}

void TCanvas::LineTo(int x, int y)
{
    const TPoint from = m_penPos;
    // Moved before the style check, so that a clear pen still advances and the next line starts in
    // the right place.
    m_penPos = {x, y};
    if (Pen.Style == psClear)
        return;
    // Bresenham, stopping one step before the end point.
    const int dx = std::abs(x - from.X);
    const int dy = -std::abs(y - from.Y);
    const int stepX = from.X < x ? 1 : -1;
    const int stepY = from.Y < y ? 1 : -1;
    // Starts at dx minus the vertical distance, as dy is negative. Both tests below use the same
    // doubled value, so one pass may step in x and y together. From (0, 0) to (3, 1) it starts at
    // 2 and plots (0, 0), (1, 0) and (2, 1).
    int error = dx + dy;
    int px = from.X;
    int py = from.Y;
    while (px != x || py != y) {
        plot(px, py, Pen.Color);
        const int doubled = 2 * error;
        if (doubled >= dy) {
            error += dy;
            px += stepX;
        }
        if (doubled <= dx) {
            error += dx;
            py += stepY;
        }
    }
}

void TCanvas::Polyline(std::initializer_list<TPoint> points)
{
    Polyline(std::span<const TPoint>(points.begin(), points.size()));
}

void TCanvas::Polyline(std::span<const TPoint> points)
{
    if (points.empty())
        return;
    MoveTo(points.front().X, points.front().Y);
    for (const TPoint &point : points.subspan(1))
        LineTo(point.X, point.Y);
}

// Outside the image the result is clNone, which no real pixel can equal, as fromRgb gives at most
// 0xFFFFFF.
TColor TCanvas::Pixel(int x, int y) const
{
    if (x < 0 || y < 0 || x >= m_image->width() || y >= m_image->height())
        return clNone;
    return fromRgb(m_image->pixel(x, y));
}

void TCanvas::SetPixel(int x, int y, TColor color)
{
    plot(x, y, color);
}

void TCanvas::TextOut(int x, int y, std::string_view text)
{
    if (Brush.Style == bsSolid)
        fillSpan(x, y, x + TextWidth(text), y + TextHeight(text), Brush.Color);
    if (text.empty() || m_image->isNull())
        return;
    QPainter painter(m_image);
    const QFont font = Font.ToQFont();
    painter.setFont(font);
    painter.setPen(QColor(toRgb(Font.Color)));
    // drawText places the baseline, so the ascent is added to make y the top of the cell.
    painter.drawText(x, y + QFontMetrics(font).ascent(), TCp1251::ToUnicode(text));
}

int TCanvas::TextWidth(std::string_view text) const
{
    return QFontMetrics(Font.ToQFont()).horizontalAdvance(TCp1251::ToUnicode(text));
}

int TCanvas::TextHeight(std::string_view) const
{
    return QFontMetrics(Font.ToQFont()).height();
}

void TCanvas::Draw(int x, int y, const TBitmap &bitmap)
{
    const QImage &source = bitmap.Image();
    const bool keyed = bitmap.Transparent();
    const QRgb key = keyed ? toRgb(bitmap.TransparentColor()) : 0;
    // The source range that lands on the canvas: with x = -3 copying starts at source column 3;
    // with x = 8 on a canvas 10 pixels wide it stops before source column 2.
    const int fromX = std::max(0, -x);
    const int fromY = std::max(0, -y);
    const int toX = std::min(source.width(), m_image->width() - x);
    const int toY = std::min(source.height(), m_image->height() - y);
    for (int sy = fromY; sy < toY; ++sy) {
        const auto *in = reinterpret_cast<const QRgb *>(source.constScanLine(sy));
        auto *out = reinterpret_cast<QRgb *>(m_image->scanLine(sy + y));
        for (int sx = fromX; sx < toX; ++sx) {
            // The key from toRgb has full alpha, so the source pixel gets it too before the
            // comparison; otherwise equal colours could differ in their top byte.
            const QRgb pixel = in[sx] | 0xFF000000u;
            if (!keyed || pixel != key)
                out[sx + x] = pixel;
        }
    }
}

void TCanvas::FrameRgn(const TRegion &region, TColor color, int width, int height)
{
    const TRegion frame = region.Frame(width, height);
    // QRect::right() is left + width - 1, so the exclusive edges are worked out from the width and
    // height.
    for (const QRect &rect : frame.ToQRegion())
        fillSpan(rect.left(), rect.top(), rect.left() + rect.width(), rect.top() + rect.height(), color);
}
