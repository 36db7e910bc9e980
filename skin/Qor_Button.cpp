/*
 * Draws a skinned push button and keeps assistive technology told of its switch state. Setters
 * that alter the look store the value and call Invalidate; paintEvent then builds the picture from
 * the current state's style: the face, then a vector figure or the caption, then the glyph, placed
 * relative to the caption. The button type is both the figure to draw and, through btCheck, the
 * checked state, so a change of it may have to be announced as well as painted.
 * ApplyButtonDefaults takes any TQor_Control so that other classes can share the look.
 */
#include "Qor_Button.h"

#include "WidgetCanvas.h"

#include <QAccessible>

TQor_Button::TQor_Button(QWidget *parent) : TQor_Control(parent)
{
    ApplyButtonDefaults(*this, true);
    m_glyphStyle.OnChange = [this](TObject *) { Invalidate(); };
}

void TQor_Button::ApplyButtonDefaults(TQor_Control &control, bool captionVisible)
{
    TQor_InfoStyle &info = control.InfoStyle();
    info.SetText("Qor button");
    info.SetVisible(captionVisible);
    info.SetMargin(10);
    info.SetPosition(ipCenter);
    info.Font().Name = "Tahoma";
    info.SetCollapse(false);
    // A preset sets colours, frame and gradient but no corners, so those follow separately.
    const auto roundedPreset = [](TQor_CanvasStyle &style, TQor_Styler preset) {
        style.SetStyler(preset);
        style.SetRounded(true);
        style.SetEllipse(10);
    };
    roundedPreset(control.ClientStyle(), sClientButtonVista);
    roundedPreset(control.MouseStyle(), sMouseButtonVista);
    roundedPreset(control.PressStyle(), sPressButtonVista);
    control.SetMouseReaction(true);
    // This also makes TQor_AccessibleButton::Create accept the control.
    control.SetPressReaction(true);
    control.SetTurboMode(false);
    control.resize(100, 39);
}

void TQor_Button::SetButtonType(TQor_ButtonType buttonType)
{
    if (m_buttonType == buttonType)
        return;
    const bool wasChecked = Checked();
    m_buttonType = buttonType;
    Invalidate();
    if (m_checkable && Checked() != wasChecked) {
        QAccessible::State changed;
        // Marks which state changed, not its new value: going from btCheck to btCommon sets it
        // too.
        changed.checked = true;
        QAccessibleStateChangeEvent event(this, changed);
        QAccessible::updateAccessibility(&event);
    }
}

void TQor_Button::SetCheckable(bool checkable)
{
    if (m_checkable == checkable)
        return;
    m_checkable = checkable;
    if (!QAccessible::isActive())
        return;
    // Qt makes a new interface, under a new path on the bus, at the next asking; the parent
    // tells the bus that a child came.
    if (QAccessibleInterface *old = QAccessible::queryAccessibleInterface(this))
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(old));
    QAccessibleEvent created(this, QAccessible::ObjectCreated);
    QAccessible::updateAccessibility(&created);
}

void TQor_Button::SetSpecSize(int specSize)
{
    if (m_specSize == specSize)
        return;
    m_specSize = specSize;
    Invalidate();
}

void TQor_Button::SetGlyph(const TBitmap &glyph)
{
    m_glyph.Assign(glyph);
    Invalidate();
}

void TQor_Button::paintEvent(QPaintEvent *)
{
    // Without TurboMode the background is erased first; with it the corners outside a rounded
    // face keep what was there, which saves the flicker of the erase.
    if (!TurboMode())
        TWidgetCanvas(this).FillRect({0, 0, width(), height()}, TForm::InheritedColor(this));
    PaintFace(StateStyle(), 1, [this](TBitmap &bitmap) {
        TCanvas &canvas = bitmap.Canvas();
        // Keeps the text background clear, so the face shows behind the caption.
        canvas.Brush.Style = bsClear;
        canvas.Font = InfoStyle().Font();
        // With no caption laid out, the glyph is placed around the centre and an empty text.
        TQor_CaptionLayout caption{
            "", width() / 2, height() / 2, canvas.TextWidth(""), canvas.TextHeight(""), false};
        if (m_buttonType != btCommon) {
            DrawButtonFigure(canvas, m_buttonType, width(), height(), m_specSize);
        } else if (InfoStyle().Visible()) {
            caption = TQor_Caption::Layout(canvas, InfoStyle(), width(), height(), width());
            canvas.TextOut(caption.X, caption.Y, caption.Text);
        }
        m_glyph.SetTransparent(true);
        if (!m_glyph.Empty()) {
            const TPoint at = glyphPosition(caption);
            canvas.Draw(at.X, at.Y, m_glyph);
        }
    });
}

// Goes by the caption's box along the axis of the chosen side and centres the glyph in the control
// along the other. With caption.X 30, caption.Width 40, a margin of 4 and a glyph 16 wide, gpLeft
// gives x = 30 - 4 - 16 = 10 and gpRight 30 + 4 + 40 = 74.
TPoint TQor_Button::glyphPosition(const TQor_CaptionLayout &caption) const
{
    const int w = width();
    const int h = height();
    const int gw = m_glyph.Width();
    const int gh = m_glyph.Height();
    const int margin = m_glyphStyle.Margin();
    switch (m_glyphStyle.Position()) {
    case gpLeft:
        return {caption.X - margin - gw, (h - gh) / 2};
    case gpRight:
        return {caption.X + margin + caption.Width, (h - gh) / 2};
    case gpTop:
        return {(w - gw) / 2, caption.Y - gh - margin};
    case gpBottom:
        return {(w - gw) / 2, caption.Y + caption.Height + margin};
    case gpCenter:
        break;
    }
    // The halves are rounded down apart: width 100 and glyph width 17 give 50 - 8 = 42, where (100
    // - 17) / 2 would give 41.
    return {w / 2 - gw / 2, h / 2 - gh / 2};
}

void TQor_Button::Click()
{
    if (TForm *form = TForm::ParentForm(this))
        form->SetModalResult(m_modalResult);
    TQor_Control::Click();
}
