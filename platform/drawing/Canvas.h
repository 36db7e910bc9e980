#pragma once

#include "Color.h"
#include "Font.h"
#include "Rect.h"
#include "Region.h"
#include "TextMeasure.h"

#include <QImage>
#include <initializer_list>
#include <span>
#include <string_view>

class TBitmap;

enum TPenStyle
{
    psSolid,
    psClear
};
enum TBrushStyle
{
    bsSolid,
    bsClear
};

struct TPen
{
    TColor Color = clBlack;
    TPenStyle Style = psSolid;
};

struct TBrush
{
    TColor Color = clWhite;
    TBrushStyle Style = bsSolid;
};

// Drawing on a bitmap with the pixel rules the controls are designed against: integer
// coordinates, half-open rectangles, 1-pixel pens, and lines that leave out their end point.
class TCanvas : public TTextMeasure
{
public:
    explicit TCanvas(QImage &image) : m_image(&image) {}
    TCanvas(const TCanvas &) = delete;
    TCanvas &operator=(const TCanvas &) = delete;

    TPen Pen;
    TBrush Brush;
    TFont Font;

    // With a solid pen: the 1-pixel outline along the inside of the rectangle in the pen colour,
    // the rest filled with a solid brush. With a clear pen the brush fills one pixel less to the
    // right and bottom, as the outline would have covered it.
    void Rectangle(int left, int top, int right, int bottom);
    void Rectangle(const TRect &rect) { Rectangle(rect.Left, rect.Top, rect.Right, rect.Bottom); }
    // Fills exactly the rectangle with the brush colour, whatever the pen.
    void FillRect(const TRect &rect);

    void MoveTo(int x, int y);
    // Draws from the pen position up to, not including, (x, y), and moves the pen there.
    void LineTo(int x, int y);
    // Lines from point to point; no point but the last is left out.
    void Polyline(std::initializer_list<TPoint> points);
    void Polyline(std::span<const TPoint> points);
    TPoint PenPos() const { return m_penPos; }

    TColor Pixel(int x, int y) const;
    void SetPixel(int x, int y, TColor color);

    // Text in Font at (x, y) as the top-left of its cell; a solid brush fills the cell first.
    void TextOut(int x, int y, std::string_view text);
    int TextWidth(std::string_view text) const override;
    int TextHeight(std::string_view text) const override;

    // Copies a bitmap with its top-left at (x, y); a transparent bitmap leaves out the pixels of
    // its transparent colour.
    void Draw(int x, int y, const TBitmap &bitmap);

    // Paints the frame of a region: its pixels within width / height of its outside.
    void FrameRgn(const TRegion &region, TColor color, int width, int height);

private:
    void fillSpan(int left, int top, int right, int bottom, TColor color);
    void plot(int x, int y, TColor color);

    QImage *m_image;
    TPoint m_penPos;
};
