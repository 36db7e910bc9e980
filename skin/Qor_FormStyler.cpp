#include "Qor_FormStyler.h"

#include "Form.h"
#include "Region.h"

#include <QMouseEvent>
#include <QWindow>

TQor_FormStyler::TQor_FormStyler(QObject *owner) : TComponent(owner) {}

// A styler freed with its form goes while the form's own parts are already gone: the form is no
// longer a TForm then (only its QWidget base is left), and its paint handler must not be touched.
TQor_FormStyler::~TQor_FormStyler()
{
    if (!m_form || qobject_cast<TForm *>(parent()) != m_form)
        return;
    m_form->removeEventFilter(this);
    m_form->OnPaint = m_prevOnPaint;
}

void TQor_FormStyler::SetBorderEllips(int ellips)
{
    if (ellips > 0)
        m_borderEllips = ellips;
}

void TQor_FormStyler::SetBorderWidth(int width)
{
    if (width > 0)
        m_borderWidth = width;
}

// A frameless window here has no caption to give up, so the form keeps its size.
void TQor_FormStyler::Loaded()
{
    auto *form = qobject_cast<TForm *>(parent());
    if (!m_reshape || !form || m_form)
        return;
    m_form = form;
    m_prevOnPaint = form->OnPaint;
    form->OnPaint = [this](TObject *sender) { StylerPaint(sender); };
    form->SetBorderless(true);
    form->setMask(
        TRegion::CreateRoundRectRgn(0, 0, form->width(), form->height(), m_borderEllips, m_borderEllips)
            .ToQRegion());
    form->installEventFilter(this);
}

void TQor_FormStyler::StylerPaint(TObject *Sender)
{
    TCanvas &canvas = m_form->Canvas();
    if (m_form->Color() != ColorToRGB(m_clientColor)) {
        m_form->SetColor(ColorToRGB(m_clientColor));
        canvas.Brush = {m_form->Color(), bsSolid};
        canvas.FillRect({0, 0, m_form->width(), m_form->height()});
    }
    const TRegion region =
        TRegion::CreateRoundRectRgn(0, 0, m_form->width(), m_form->height(), m_borderEllips, m_borderEllips);
    canvas.FrameRgn(region, ColorToRGB(m_borderColor), m_borderWidth, m_borderWidth);
    if (m_prevOnPaint)
        m_prevOnPaint(Sender);
}

// Presses that no control on the form took reach the form itself: with ClientDrag they start a
// move of the window by the window manager, as a press on a caption would.
bool TQor_FormStyler::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_form && m_clientDrag && event->type() == QEvent::MouseButtonPress) {
        if (QWindow *window = m_form->windowHandle(); window && window->startSystemMove())
            return true;
    }
    return TComponent::eventFilter(watched, event);
}
