/*
 * Paints the fill, frame, focus frame and button symbols of skinned controls onto a canvas or
 * bitmap. PaintCanvasStyle fills the whole bitmap first, draws the border over it and returns the
 * outline region, which PaintFace in the control base uses to clip the copy to the screen. Plain
 * and mirrored gradients both end in DrawGradient, which paints 128 solid bands placed by integer
 * rounding. PaintFocusFrame and DrawButtonFigure are separate steps that draw on top of whatever
 * is already there.
 */
#include "Qor_DrawStyle.h"

namespace {

constexpr int bandCount = 128;

// numerator / 128 rounded to the nearest integer, an exact half to the even neighbour. Done in
// integers because every band offset and channel step is an exact multiple of 1/128.
int roundBands(int numerator)
{
    int quotient = numerator / bandCount;
    int remainder = numerator % bandCount;
    // Integer division truncates toward zero, so a negative numerator is moved to the floor with a
    // remainder of 0 to 127. The test below then works for both signs: 192 (1.5) gives 2, 64 (0.5)
    // gives 0 and -192 (-1.5) gives -2.
    if (remainder < 0) {
        remainder += bandCount;
        --quotient;
    }
    const int half = bandCount / 2;
    if (remainder > half || (remainder == half && quotient % 2 != 0))
        ++quotient;
    return quotient;
}

// The channel of band i between from and to.
int bandChannel(int from, int to, int band)
{
    // Band 0 is exactly from, while the last band is 127/128 of the way to to: from 0 to 255 it
    // ends at 253.
    return from + roundBands(band * (to - from));
}

// Splits the colours into channels, so both must already have gone through ColorToRGB, as
// DrawGradient does.
TColor bandColor(TColor from, TColor to, int band)
{
    return RGBColor(bandChannel(RedOf(from), RedOf(to), band), bandChannel(GreenOf(from), GreenOf(to), band),
                    bandChannel(BlueOf(from), BlueOf(to), band));
}

void fillBackground(TCanvas &canvas, const TQor_CanvasStyle &style, const TRect &client)
{
    switch (style.Gradient()) {
    case gNone:
        // Pen and brush share the colour so that the rectangle's outline does not stand out from
        // its fill.
        canvas.Pen.Color = style.Color();
        canvas.Pen.Style = psSolid;
        canvas.Brush.Color = style.Color();
        canvas.Brush.Style = bsSolid;
        canvas.Rectangle(client);
        break;
    case gVertical:
    case gHorizontal:
        DrawGradient(canvas, style.Color(), style.ColorTo(), client, style.Gradient() == gHorizontal);
        break;
    case gVistaVertical:
    case gVistaHorizontal:
        DrawMirrorGradient(canvas, client, style.Color(), style.ColorTo(), style.ColorMirror(),
                           style.ColorMirrorTo(), style.Gradient() == gVistaVertical);
        break;
    }
}

void drawLine(TCanvas &canvas, int fromX, int fromY, int toX, int toY)
{
    canvas.MoveTo(fromX, fromY);
    canvas.LineTo(toX, toY);
}

// One pixel thick: the whole outline, or the chosen sides one by one.
void drawSquareFrame(TCanvas &canvas, const TQor_BorderStyle &border, int width, int height)
{
    canvas.Pen.Color = border.Color();
    canvas.Pen.Style = psSolid;
    // The clear brush keeps Rectangle from painting over the background that is already in the
    // bitmap.
    canvas.Brush.Style = bsClear;
    if (border.Top() && border.Left() && border.Right() && border.Bottom()) {
        canvas.Rectangle(0, 0, width, height);
        return;
    }
    if (border.Top())
        drawLine(canvas, 0, 0, width, 0);
    if (border.Left())
        drawLine(canvas, 0, 0, 0, height);
    if (border.Bottom())
        drawLine(canvas, 0, height - 1, width, height - 1);
    if (border.Right())
        drawLine(canvas, width - 1, 0, width - 1, height);
}

// Follows the region's outline all the way round; the border's choice of single sides has no
// effect on a rounded style.
void drawRoundedFrame(TCanvas &canvas, const TQor_BorderStyle &border, const TRegion &region, int frameWidth)
{
    canvas.Brush.Color = border.Color();
    canvas.Brush.Style = bsSolid;
    canvas.FrameRgn(region, border.Color(), frameWidth, frameWidth);
}

} // namespace

void DrawGradient(TCanvas &canvas, TColor fromColor, TColor toColor, const TRect &rect, bool horizontal)
{
    const TColor from = ColorToRGB(fromColor);
    const TColor to = ColorToRGB(toColor);
    // The far edge gives up one pixel here and gets it back from the extra pixel in length. A
    // height of 101 gives extent 100 and length 2; the last band starts at 99 and ends at 101, the
    // original bottom.
    TRect shortened = rect;
    if (horizontal)
        --shortened.Right;
    else
        --shortened.Bottom;
    const int extent = horizontal ? shortened.Width() : shortened.Height();
    // The extra pixel also makes neighbouring bands overlap, so rounding leaves no gaps. With
    // extent 300 the bands start at 0, 2 and 5; a length of 2 would leave row 4 unpainted, while 3
    // covers it. Later bands paint over the overlap.
    const int length = roundBands(extent) + 1;
    for (int band = 0; band < bandCount; ++band) {
        canvas.Pen.Color = bandColor(from, to, band);
        canvas.Brush.Color = canvas.Pen.Color;
        const int offset = roundBands(band * extent);
        if (horizontal)
            canvas.Rectangle(shortened.Left + offset, shortened.Top, shortened.Left + offset + length,
                             shortened.Bottom);
        else
            canvas.Rectangle(shortened.Left, shortened.Top + offset, shortened.Right,
                             shortened.Top + offset + length);
    }
}

void DrawMirrorGradient(TCanvas &canvas, const TRect &rect, TColor color, TColor colorTo, TColor colorMirror,
                        TColor colorMirrorTo, bool splitVertical)
{
    // Without a first colour nothing is painted, and what the canvas held stays.
    if (color == clNone)
        return;
    // Without a mirror colour a single gradient covers the whole rectangle, running top to bottom
    // whatever splitVertical says.
    if (colorMirror == clNone) {
        DrawGradient(canvas, color, colorTo, rect, false);
        return;
    }
    if (splitVertical) {
        // The halves meet at middle, which ends the first and starts the second. An odd height of
        // 25 splits into 12 and 13.
        const int middle = rect.Top + rect.Height() / 2;
        DrawGradient(canvas, color, colorTo, {rect.Left, rect.Top, rect.Right, middle}, false);
        DrawGradient(canvas, colorMirror, colorMirrorTo, {rect.Left, middle, rect.Right, rect.Bottom}, false);
    } else {
        const int middle = rect.Left + rect.Width() / 2;
        DrawGradient(canvas, color, colorTo, {rect.Left, rect.Top, middle, rect.Bottom}, true);
        DrawGradient(canvas, colorMirror, colorMirrorTo, {middle, rect.Top, rect.Right, rect.Bottom}, true);
    }
}

TRegion PaintCanvasStyle(TBitmap &bitmap, const TQor_CanvasStyle &style, int frameWidth)
{
    const int width = bitmap.Width();
    const int height = bitmap.Height();
    // Built from the full bitmap size because it serves twice: as the path of the rounded frame
    // and as the caller's clip. The fill itself is not clipped, so the bitmap's corners outside a
    // rounded region hold background colour too.
    const TRegion region =
        style.Rounded() ? TRegion::CreateRoundRectRgn(0, 0, width, height, style.Ellipse(), style.Ellipse())
                        : TRegion::CreateRectRgn(0, 0, width, height);
    TCanvas &canvas = bitmap.Canvas();
    fillBackground(canvas, style, {0, 0, width, height});
    // The frame comes after the fill, which would otherwise cover it. frameWidth matters for
    // rounded styles alone; a square frame stays one pixel thick.
    if (style.BorderStyle().Visible()) {
        if (style.Rounded())
            drawRoundedFrame(canvas, style.BorderStyle(), region, frameWidth);
        else
            drawSquareFrame(canvas, style.BorderStyle(), width, height);
    }
    return region;
}

// Draws the frame one pixel inside the shown part: a shown area from 0 to 100 gives a frame region
// from 1 to 99. The shape follows the style, rounded or square. PaintFace calls it after the
// content, so the frame lies over the caption.
void PaintFocusFrame(TBitmap &bitmap, const TQor_CanvasStyle &style, const TRect &shown)
{
    const int left = shown.Left + 1;
    const int top = shown.Top + 1;
    const int right = shown.Right - 1;
    const int bottom = shown.Bottom - 1;
    const TRegion inside = style.Rounded() ? TRegion::CreateRoundRectRgn(left, top, right, bottom,
                                                                         style.Ellipse(), style.Ellipse())
                                           : TRegion::CreateRectRgn(left, top, right, bottom);
    bitmap.Canvas().FrameRgn(inside, FocusFrameColor, FocusFrameWidth, FocusFrameWidth);
}

// Draws a black symbol centred in width by height, built from lines around a box whose top left
// corner is x0, y0. For a 20 by 20 area and specSize 8 the centre is 10, 10, the box starts at 6,
// 6, yB is 14 and yA is 10. The canvas keeps the black pen afterwards, even for the types that
// draw nothing.
void DrawButtonFigure(TCanvas &canvas, TQor_ButtonType type, int width, int height, int specSize)
{
    canvas.Pen = {clBlack, psSolid};
    const int s = specSize;
    const int cx = width / 2;
    const int cy = height / 2;
    const int x0 = cx - s / 2;
    const int y0 = cy - s / 2;
    // The far side of the up and down arrows, and the apex row of the left and right arrows.
    const int yB = height - cy + s / 2;
    const int yA = height - cy;
    const auto line = [&canvas](int ax, int ay, int bx, int by) { canvas.Polyline({{ax, ay}, {bx, by}}); };
    switch (type) {
    case btClose:
        // Each diagonal is drawn twice, the second line starting one pixel further right, to make
        // the stroke thicker.
        line(x0, y0 + s, x0 + s + 1, y0);
        line(x0 + 1, y0 + s, x0 + s, y0);
        line(x0, y0 + 1, x0 + s + 1, y0 + s + 1);
        line(x0 + 1, y0 + 1, x0 + s, y0 + s + 1);
        break;
    case btMaximize:
        // The offsets here, like those of btNormal and the line length of btMinimize, are fixed
        // pixels: specSize moves these symbols but does not scale them.
        line(x0 + 2, y0, x0 + 8, y0);
        line(x0 + 2, y0 + 1, x0 + 8, y0 + 1);
        line(x0 + 8, y0, x0 + 8, y0 + 6);
        line(x0, y0 + 3, x0 + 7, y0 + 3);
        line(x0, y0 + 4, x0 + 7, y0 + 4);
        canvas.Polyline({{x0, y0 + 4}, {x0, y0 + 8}, {x0 + 6, y0 + 8}, {x0 + 6, y0 + 4}});
        break;
    case btMinimize: {
        const int yM = cy + s / 4;
        line(x0, yM, x0 + 8, yM);
        line(x0, yM + 1, x0 + 8, yM + 1);
        break;
    }
    case btNormal:
        line(x0, y0 + 1, x0 + 9, y0 + 1);
        line(x0, y0 + 2, x0 + 9, y0 + 2);
        canvas.Polyline({{x0, y0 + 2}, {x0, y0 + 8}, {x0 + 8, y0 + 8}, {x0 + 8, y0 + 2}});
        break;
    case btUpArrow:
        // The arrows are filled by a fan of s + 1 lines from the apex to neighbouring points on
        // the opposite side; size 8 takes nine lines.
        for (int i = 0; i <= s; ++i)
            line(cx, y0, x0 + i, yB);
        break;
    case btDownArrow:
        for (int i = 0; i <= s; ++i)
            line(cx, yB, x0 + i, y0);
        break;
    case btLeftArrow:
        for (int i = 0; i <= s; ++i)
            line(x0, yA, x0 + s, y0 + i + 1);
        break;
    case btRightArrow:
        for (int i = 0; i <= s; ++i)
            line(x0 + s, yA, x0, y0 + i);
        break;
    case btCheck:
        // The same tick again one pixel to the right gives a thicker stroke.
        canvas.Polyline({{x0, cy}, {cx, y0 + s}, {x0 + s, y0}});
        canvas.Polyline({{x0 + 1, cy}, {cx + 1, y0 + s}, {x0 + s + 1, y0}});
        break;
    case btPlus:
        // Both bars are two pixels thick, the second line lying above or to the left of the centre
        // line.
        line(x0, cy, x0 + s, cy);
        line(x0, cy - 1, x0 + s, cy - 1);
        line(cx, y0, cx, y0 + s);
        line(cx - 1, y0, cx - 1, y0 + s);
        break;
    case btCommon:
    case btSlider:
    case btNone:
        break;
    }
}
