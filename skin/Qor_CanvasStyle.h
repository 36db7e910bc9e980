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

// The built-in colour presets of a fill style.
enum TQor_Styler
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
    TColor Color() const { return m_color; }
    void SetColor(TColor color) { assign(m_color, color); }
    TColor ColorTo() const { return m_colorTo; }
    void SetColorTo(TColor color) { assign(m_colorTo, color); }
    // Start colour of the second half of a mirrored fill; clNone makes it one plain gradient.
    TColor ColorMirror() const { return m_colorMirror; }
    void SetColorMirror(TColor color) { assign(m_colorMirror, color); }
    TColor ColorMirrorTo() const { return m_colorMirrorTo; }
    void SetColorMirrorTo(TColor color) { assign(m_colorMirrorTo, color); }
    // The owned frame; it is never replaced, only its settings change.
    TQor_BorderStyle &BorderStyle() { return m_borderStyle; }
    const TQor_BorderStyle &BorderStyle() const { return m_borderStyle; }
    TQor_Gradient Gradient() const { return m_gradient; }
    void SetGradient(TQor_Gradient gradient) { assign(m_gradient, gradient); }
    // The preset applied last. Setting it always applies the preset and notifies once more at
    // the end, also for sCustom and for a preset already held.
    TQor_Styler Styler() const { return m_styler; }
    void SetStyler(TQor_Styler styler);
    // The control is clipped to a rounded rectangle and framed along it.
    bool Rounded() const { return m_rounded; }
    void SetRounded(bool rounded) { assign(m_rounded, rounded); }
    // Width and height in pixels of the ellipse that forms each rounded corner.
    int Ellipse() const { return m_ellipse; }
    void SetEllipse(int ellipse) { assign(m_ellipse, ellipse); }

    TQor_CanvasStyleValues Values() const;
    // Runs the setters in declaration order, as loading a stored window does: a Styler other than
    // sCustom overrides the colours, frame visibility, frame colour and gradient before it.
    void Apply(const TQor_CanvasStyleValues &values);

private:
    void applyPreset(TQor_Styler styler);

    TColor m_color = clBlack;
    TColor m_colorTo = clBlack;
    TColor m_colorMirror = clBlack;
    TColor m_colorMirrorTo = clBlack;
    TQor_BorderStyle m_borderStyle;
    TQor_Gradient m_gradient = gNone;
    TQor_Styler m_styler = sCustom;
    bool m_rounded = false;
    int m_ellipse = 0;
};
