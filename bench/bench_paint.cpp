// Painting costs: the main window's caption bar fill, a 710 x 29 gradient mirrored at x = 355.

#include "Bitmap.h"
#include "Qor_CanvasStyle.h"
#include "Qor_DrawStyle.h"

#include <benchmark/benchmark.h>

namespace {

constexpr int CaptionWidth = 710;
constexpr int CaptionHeight = 29;
// The main window's caption colours: light at both ends, dark in the middle.
constexpr TColor CaptionLight = 15004132;
constexpr TColor CaptionDark = 11852468;

void BM_MirrorGradient(benchmark::State &state)
{
    TBitmap bitmap(CaptionWidth, CaptionHeight);
    for (auto _ : state) {
        DrawMirrorGradient(bitmap.Canvas(), {0, 0, CaptionWidth, CaptionHeight}, CaptionLight, CaptionDark,
                           CaptionDark, CaptionLight, false);
        benchmark::DoNotOptimize(bitmap.Image().constBits());
    }
}
BENCHMARK(BM_MirrorGradient);

// The whole caption bar face: the split gradient, rounded corners and the 2-pixel frame.
void BM_CaptionPanelStyle(benchmark::State &state)
{
    TQor_CanvasStyle style;
    style.SetColor(CaptionLight);
    style.SetColorTo(CaptionDark);
    style.SetColorMirror(CaptionDark);
    style.SetColorMirrorTo(CaptionLight);
    style.SetGradient(gVistaHorizontal);
    style.SetRounded(true);
    style.SetEllipse(10);
    style.BorderStyle().SetWidth(2);
    TBitmap bitmap(CaptionWidth, CaptionHeight);
    for (auto _ : state) {
        const TRegion clip = PaintCanvasStyle(bitmap, style, 2);
        benchmark::DoNotOptimize(clip);
    }
}
BENCHMARK(BM_CaptionPanelStyle);

} // namespace
