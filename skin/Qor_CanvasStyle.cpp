/*
 * Holds the fill settings of one control state and turns a preset ordinal into concrete colours.
 * SetStyler copies a table row through the ordinary setters, after which each value can still be
 * changed on its own. Frame settings live in a separate object whose changes are passed on as this
 * style's, so Values joins the two and Apply splits them again.
 */
#include "Qor_CanvasStyle.h"

#include <array>

namespace {

struct TPresetColors
{
    TColor Color;
    TColor ColorTo;
    TColor ColorMirror;
    TColor ColorMirrorTo;
    TColor BorderColor;
};

// Indexed by TQor_Styler; the sCustom row is never applied.
constexpr std::array<TPresetColors, 16> presets = {{
    {0, 0, 0, 0, 0},                                    // sCustom
    {15724527, 13160660, clNone, clNone, 8421504},      // sSimplePanelXP
    {16445929, 15587527, 15587527, 16773863, 12164479}, // sSimplePanelVista
    {15724527, 13160660, clNone, clNone, 8421504},      // sClientButtonXP
    {16445929, 15587527, 15587527, 16773863, 12164479}, // sClientButtonVista
    {15717318, 15717318, clNone, clNone, 14194036},     // sMouseButtonXP
    {13432063, 9556223, 9556223, 13432063, 7293771},    // sMouseButtonVista
    {11184810, 15724527, clNone, clNone, 14194036},     // sPressButtonXP
    {5149182, 9556991, 9556991, 5149182, 7293771},      // sPressButtonVista
    {10591713, 7433697, 7433697, 10591713, 0},          // sClientCloseVista
    {6081009, 33258, 33258, 6081009, 0},                // sMouseCloseVista
    {16445929, 15587527, 15587527, 16773863, 15583415}, // sClientVesk
    {13432063, 9556223, 9556223, 13432063, 9552095},    // sMouseVesk
    {15004132, 11852468, 11852468, 15004132, 10407838}, // sClientKorrin
    {15201020, 11656951, 11656951, 15201020, 11654135}, // sClientAlmet
    {13816552, 9671636, 9671636, 13816552, 8289999},    // sClientAlert
}};

} // namespace

TQor_CanvasStyle::TQor_CanvasStyle()
{
    m_borderStyle.OnChange = [this](TObject *) { Changed(); };
}

void TQor_CanvasStyle::SetStyler(TQor_Styler styler)
{
    // Kept even when no row matches: ordinal 16 is stored and returned by Values, while the
    // colours stay as they were.
    m_values.Styler = styler;
    // An ordinal outside the table, like sCustom, applies nothing.
    if (styler > sCustom && static_cast<std::size_t>(styler) < presets.size())
        applyPreset(styler);
    Changed();
}

void TQor_CanvasStyle::applyPreset(TQor_Styler styler)
{
    // The index is not checked here: the caller must have ruled out ordinals outside the table.
    const TPresetColors &preset = presets[styler];
    SetColor(preset.Color);
    SetColorTo(preset.ColorTo);
    SetColorMirror(preset.ColorMirror);
    SetColorMirrorTo(preset.ColorMirrorTo);
    m_borderStyle.SetVisible(true);
    m_borderStyle.SetColor(preset.BorderColor);
    // Every preset ends vertical, so a caller that wants another gradient sets it after the
    // styler.
    SetGradient(gVertical);
}

TQor_CanvasStyleValues TQor_CanvasStyle::Values() const
{
    TQor_CanvasStyleValues values = m_values;
    values.BorderStyle = m_borderStyle.Values();
    return values;
}

void TQor_CanvasStyle::Apply(const TQor_CanvasStyleValues &values)
{
    SetColor(values.Color);
    SetColorTo(values.ColorTo);
    SetColorMirror(values.ColorMirror);
    SetColorMirrorTo(values.ColorMirrorTo);
    m_borderStyle.Apply(values.BorderStyle);
    SetGradient(values.Gradient);
    // Comes after the colours, so the preset wins: a stored Color of 0 with sClientVesk ends as
    // 16445929. Rounded and Ellipse belong to no preset and keep their stored values.
    SetStyler(values.Styler);
    SetRounded(values.Rounded);
    SetEllipse(values.Ellipse);
}
