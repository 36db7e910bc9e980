#pragma once

#include "Bitmap.h"
#include "Form.h"
#include "Qor_Caption.h"
#include "Qor_Control.h"
#include "Qor_DrawStyle.h"
#include "Qor_GlyphStyle.h"

// The skinned push button: a face in the style of its state, then either its caption or one
// vector figure, and optionally a bitmap glyph. A click hands the button's ModalResult to the
// window that holds it before OnClick runs, so a dialog closes with that result.
class TQor_Button : public TQor_Control
{
    Q_OBJECT
public:
    explicit TQor_Button(QWidget *parent = nullptr);

    TQor_ButtonType ButtonType() const { return m_buttonType; }
    void SetButtonType(TQor_ButtonType buttonType);
    // The button switches something on and off, which its check mark shows: assistive
    // technology sees a check box, checked while the button shows btCheck.
    bool Checkable() const { return m_checkable; }
    // A button that becomes or stops being a switch is a new object to assistive technology,
    // which keeps the role it first read.
    void SetCheckable(bool checkable);
    bool Checked() const { return m_buttonType == btCheck; }
    // Size parameter of the vector figure, in pixels.
    int SpecSize() const { return m_specSize; }
    void SetSpecSize(int specSize);
    // Copied into the holding window on every click, 0 included.
    TModalResult ModalResult() const { return m_modalResult; }
    void SetModalResult(TModalResult modalResult) { m_modalResult = modalResult; }
    // The owned picture drawn over the face; empty by default.
    const TBitmap &Glyph() const { return m_glyph; }
    // Copies the picture and repaints, also when nothing differs.
    void SetGlyph(const TBitmap &glyph);
    TQor_GlyphStyle &GlyphStyle() { return m_glyphStyle; }
    const TQor_GlyphStyle &GlyphStyle() const { return m_glyphStyle; }

    // The defaults that buttons and column buttons share: the "Qor button" caption in Tahoma,
    // the rounded Vista faces of the three states, both reactions on, erase on, 100 x 39.
    static void ApplyButtonDefaults(TQor_Control &control, bool captionVisible);

    // What a click does: the holding window takes ModalResult, then OnClick runs. Open to the
    // window, whose keys may stand for a click.
    void Click() override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    TPoint glyphPosition(const TQor_CaptionLayout &caption) const;

    TQor_ButtonType m_buttonType = btCommon;
    bool m_checkable = false;
    int m_specSize = 8;
    TModalResult m_modalResult = mrNone;
    TBitmap m_glyph;
    TQor_GlyphStyle m_glyphStyle;
};
