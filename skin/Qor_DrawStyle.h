#pragma once

#include "Bitmap.h"
#include "Canvas.h"
#include "Color.h"
#include "Qor_CanvasStyle.h"
#include "Rect.h"
#include "Region.h"

// The shared painters of the skinned controls.

// Fills rect with a two-colour gradient of 128 bands, top to bottom or (horizontal) left to
// right. The extent is shortened by one pixel and the last bands cover the last pixel line, so
// the end colour shows only where the rounding lands on it. Leaves the pen and brush colour at
// the colour of the last band.
void DrawGradient(TCanvas &canvas, TColor fromColor, TColor toColor, const TRect &rect, bool horizontal);

// Fills rect as two halves with a gradient each: upper and lower (splitVertical) or left and
// right. Color clNone draws nothing; ColorMirror clNone draws one top-to-bottom gradient from
// color to colorTo over the whole of rect, whatever the split.
void DrawMirrorGradient(TCanvas &canvas, const TRect &rect, TColor color, TColor colorTo, TColor colorMirror,
                        TColor colorMirrorTo, bool splitVertical);

// Paints the fill and frame of a skinned control in the given style onto a bitmap of the
// control's size, and returns the region the control's own canvas is clipped to when the
// finished bitmap is copied there. frameWidth is the thickness of a rounded frame; a square
// frame is always one pixel thick.
TRegion PaintCanvasStyle(TBitmap &bitmap, const TQor_CanvasStyle &style, int frameWidth);

// The keyboard focus frame's colour: black stands out at 3:1 or more from every face and window
// background of the skin, whatever the button's state.
constexpr TColor FocusFrameColor = clBlack;
constexpr int FocusFrameWidth = 2;

// Paints the keyboard focus frame of a skinned control in the given style: FocusFrameWidth pixels
// thick, one pixel inside the edge of the part of the control that shows, following its rounding.
void PaintFocusFrame(TBitmap &bitmap, const TQor_CanvasStyle &style, const TRect &shown);

// The faces of a button: its caption, or one of twelve vector figures.
enum TQor_ButtonType : unsigned char
{
    btCommon,
    btClose,
    btMaximize,
    btMinimize,
    btNormal,
    btUpArrow,
    btDownArrow,
    btSlider,
    btLeftArrow,
    btRightArrow,
    btCheck,
    btPlus,
    btNone
};

// Draws the vector figure of a button face of width x height with a black 1-pixel pen, sized or
// placed by specSize around the centre. btCommon, btSlider and btNone draw nothing.
void DrawButtonFigure(TCanvas &canvas, TQor_ButtonType type, int width, int height, int specSize);
