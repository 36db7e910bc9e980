/*
 * Creates the clock strip window once and draws the arrow picture it shows. DrawArrow takes its
 * sizes and dot positions from TQor_LCD::DotRect, so the picture follows the display's dot grid.
 */
#include "Qor_ClockStripHandle.h"

#include "Bitmap.h"
#include "ClockStrip.h"
#include "Qor_LCD.h"

#include <array>
#include <string_view>

TQor_ClockStripHandle::TQor_ClockStripHandle(QObject *owner) : TComponent(owner) {}

// Defined here because the unique_ptr member needs the full TClockStrip type to delete it.
TQor_ClockStripHandle::~TQor_ClockStripHandle() = default;

void TQor_ClockStripHandle::CreateStrip(const TBitmap &Image)
{
    if (m_strip)
        return;
    m_strip = std::make_unique<TClockStrip>();
    m_strip->InitStrip(Image);
}

void TQor_ClockStripHandle::DrawArrow(TBitmap &Image)
{
    static constexpr std::array<std::string_view, 8> arrowRows = {"....", "..#.", ".##.", "###.",
                                                                  ".##.", "..#.", "....", "...."};
    // A lit dot shades from its top-left pixel to its bottom-right one, like a lit LCD cell.
    static constexpr std::array<int, 4> litGreens = {250, 230, 210, 189};
    constexpr int columns = 4;
    // The dot just past the last column and row starts where the picture ends: DotRect(4, 8)
    // begins at (13, 25), which includes the closing 1-pixel gap.
    const TRect whole = TQor_LCD::DotRect(columns, static_cast<int>(arrowRows.size()));
    Image.SetSize(whole.Left, whole.Top);
    TCanvas &canvas = Image.Canvas();
    canvas.Brush = {clBlack, bsSolid};
    canvas.FillRect({0, 0, Image.Width(), Image.Height()});
    for (int row = 0; row < static_cast<int>(arrowRows.size()); ++row)
        for (int column = 0; column < columns; ++column) {
            const TRect dot = TQor_LCD::DotRect(column, row);
            if (arrowRows[row][column] != '#') {
                canvas.Brush = {clGreen, bsSolid};
                canvas.FillRect(dot);
                continue;
            }
            // Pixels 0 to 3 run top-left, top-right, bottom-left, bottom-right.
            for (int pixel = 0; pixel < 4; ++pixel)
                canvas.SetPixel(dot.Left + pixel % 2, dot.Top + pixel / 2, RGBColor(0, litGreens[pixel], 0));
        }
}
