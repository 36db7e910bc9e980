#pragma once

#include "Color.h"
#include "Component.h"
#include "Object.h"

class TForm;

// Turns the form that owns it into a borderless window with rounded corners once the form is
// loaded: the window is shaped as a rounded rectangle, each paint shows ClientColor with a
// BorderWidth-thick frame in BorderColor along the rounded edge, and with ClientDrag a press on
// the form's own surface moves the window. A styler that is never loaded never acts.
class TQor_FormStyler : public TComponent
{
    Q_OBJECT
public:
    explicit TQor_FormStyler(QObject *owner);
    ~TQor_FormStyler() override;

    // Read once, at the load step.
    bool Reshape() const { return m_reshape; }
    void SetReshape(bool reshape) { m_reshape = reshape; }
    TColor ClientColor() const { return m_clientColor; }
    void SetClientColor(TColor color) { m_clientColor = color; }
    // Corner ellipse of the window shape (at load) and of the painted frame; 0 or less is ignored.
    int BorderEllips() const { return m_borderEllips; }
    void SetBorderEllips(int ellips);
    TColor BorderColor() const { return m_borderColor; }
    void SetBorderColor(TColor color) { m_borderColor = color; }
    // Frame thickness in pixels; 0 or less is ignored.
    int BorderWidth() const { return m_borderWidth; }
    void SetBorderWidth(int width);
    // Read at every press on the form: the whole surface acts as its caption.
    bool ClientDrag() const { return m_clientDrag; }
    void SetClientDrag(bool clientDrag) { m_clientDrag = clientDrag; }

    void Loaded() override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void StylerPaint(TObject *Sender);

    bool m_reshape = false;
    TColor m_clientColor = 12639424;
    int m_borderEllips = 20;
    TColor m_borderColor = 32768;
    int m_borderWidth = 1;
    bool m_clientDrag = false;

    TForm *m_form = nullptr;
    TNotifyEvent m_prevOnPaint;
};
