#pragma once

#include "Color.h"
#include "Qor_BorderStyle.h"
#include "Qor_Persistent.h"

enum TQor_Gradient
{
    gNone,
    gVertical,
    gHorizontal,
    gVistaVertical,
    gVistaHorizontal
};

// The built-in colour presets of a fill style. Stored styles carry the ordinal, which may lie
// outside the table: the fixed type keeps any such value a valid one.
enum TQor_Styler : int
{
    sCustom,
    sSimplePanelXP,
    sSimplePanelVista,
    sClientButtonXP,
    sClientButtonVista,
    sMouseButtonXP,
    sMouseButtonVista,
    sPressButtonXP,
    sPressButtonVista,
    sClientCloseVista,
    sMouseCloseVista,
    sClientVesk,
    sMouseVesk,
    sClientKorrin,
    sClientAlmet,
    sClientAlert
};

// All stored settings of a fill style in declaration order, as a window table lists them.
struct TQor_CanvasStyleValues
{
    TColor Color = clBlack;
    TColor ColorTo = clBlack;
    TColor ColorMirror = clBlack;
    TColor ColorMirrorTo = clBlack;
    TQor_BorderStyleValues BorderStyle;
    TQor_Gradient Gradient = gNone;
    TQor_Styler Styler = sCustom;
    bool Rounded = false;
    int Ellipse = 0;
    friend bool operator==(const TQor_CanvasStyleValues &, const TQor_CanvasStyleValues &) = default;
};

// The fill of a control in one state: colours, gradient kind, rounding, and the owned frame.
// A change of a frame setting is reported with this style as sender.
class TQor_CanvasStyle : public TQor_Persistent
{
public:
    TQor_CanvasStyle();

    // Fill colour (gNone), start colour of a gradient and of the first half of a mirrored fill.
    TColor Color() const { return m_values.Color; }
    void SetColor(TColor color) { assign(m_values.Color, color); }
    TColor ColorTo() const { return m_values.ColorTo; }
    void SetColorTo(TColor color) { assign(m_values.ColorTo, color); }
    // Start colour of the second half of a mirrored fill; clNone makes it one plain gradient.
    TColor ColorMirror() const { return m_values.ColorMirror; }
    void SetColorMirror(TColor color) { assign(m_values.ColorMirror, color); }
    TColor ColorMirrorTo() const { return m_values.ColorMirrorTo; }
    void SetColorMirrorTo(TColor color) { assign(m_values.ColorMirrorTo, color); }
    // The owned frame; it is never replaced, only its settings change.
    TQor_BorderStyle &BorderStyle() { return m_borderStyle; }
    const TQor_BorderStyle &BorderStyle() const { return m_borderStyle; }
    TQor_Gradient Gradient() const { return m_values.Gradient; }
    void SetGradient(TQor_Gradient gradient) { assign(m_values.Gradient, gradient); }
    // The preset applied last. Setting it always applies the preset and notifies once more at
    // the end, also for sCustom and for a preset already held.
    TQor_Styler Styler() const { return m_values.Styler; }
    void SetStyler(TQor_Styler styler);
    // The control is clipped to a rounded rectangle and framed along it.
    bool Rounded() const { return m_values.Rounded; }
    void SetRounded(bool rounded) { assign(m_values.Rounded, rounded); }
    // Width and height in pixels of the ellipse that forms each rounded corner.
    int Ellipse() const { return m_values.Ellipse; }
    void SetEllipse(int ellipse) { assign(m_values.Ellipse, ellipse); }

    TQor_CanvasStyleValues Values() const;
    // Runs the setters in declaration order, as loading a stored window does: a Styler other than
    // sCustom overrides the colours, frame visibility, frame colour and gradient before it.
    void Apply(const TQor_CanvasStyleValues &values);

private:
    void applyPreset(TQor_Styler styler);

    // Every setting but the frame: its BorderStyle part is never read, the frame lives in
    // m_borderStyle.
    TQor_CanvasStyleValues m_values;
    TQor_BorderStyle m_borderStyle;
};
