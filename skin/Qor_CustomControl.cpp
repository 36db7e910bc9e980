#include "Qor_CustomControl.h"

#include "Bitmap.h"
#include "FocusCues.h"
#include "Qor_AccessibleButton.h"
#include "Qor_DrawStyle.h"
#include "WidgetCanvas.h"

#include <QAccessible>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>

namespace {

bool isPressKey(int key)
{
    return key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter;
}

} // namespace

TQor_CustomControl::TQor_CustomControl(QWidget *parent) : QWidget(parent)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Mouse moves are reported with no button held as well.
    setMouseTracking(true);
    const TNotifyEvent repaint = [this](TObject *) { Invalidate(); };
    for (TQor_CanvasStyle *style : {&m_clientStyle, &m_mouseStyle, &m_pressStyle}) {
        style->SetStyler(sCustom);
        style->OnChange = repaint;
    }
    m_infoStyle.OnChange = repaint;
    [[maybe_unused]] static const bool accessibleInstalled = [] {
        QAccessible::installFactory(&TQor_AccessibleButton::Create);
        return true;
    }();
}

void TQor_CustomControl::SetMouseReaction(bool mouseReaction)
{
    if (m_mouseReaction == mouseReaction)
        return;
    m_mouseReaction = mouseReaction;
    setState(m_mouseInside, false);
}

void TQor_CustomControl::SetPressReaction(bool pressReaction)
{
    if (m_pressReaction == pressReaction)
        return;
    m_pressReaction = pressReaction;
    setFocusPolicy(pressReaction ? Qt::TabFocus : Qt::NoFocus);
    setState(m_pressed, false);
}

void TQor_CustomControl::SetTurboMode(bool turboMode)
{
    m_turboMode = turboMode;
}

const TQor_CanvasStyle &TQor_CustomControl::StateStyle() const
{
    if (m_pressed)
        return m_pressStyle;
    if (m_mouseInside)
        return m_mouseStyle;
    return m_clientStyle;
}

void TQor_CustomControl::PaintFace(const TQor_CanvasStyle &style, int frameWidth,
                                   const std::function<void(TBitmap &bitmap)> &drawContent)
{
    TBitmap bitmap(width(), height());
    const TRegion region = PaintCanvasStyle(bitmap, style, frameWidth);
    if (drawContent)
        drawContent(bitmap);
    if (FocusFrameShown())
        PaintFocusFrame(bitmap, style, shownRect());
    TWidgetCanvas canvas(this);
    canvas.SelectClipRgn(region);
    canvas.Draw(0, 0, bitmap);
}

// The part of the control its parent does not cut off: a row's last button reaches past the
// list's edge, and its focus frame must show on every side.
TRect TQor_CustomControl::shownRect() const
{
    const QRect shown = parentWidget() ? rect() & parentWidget()->rect().translated(-pos()) : rect();
    return {shown.left(), shown.top(), shown.left() + shown.width(), shown.top() + shown.height()};
}

void TQor_CustomControl::Press()
{
    if (isEnabled())
        Click();
}

bool TQor_CustomControl::FocusFrameShown() const
{
    return hasFocus() && FocusCuesShown(*window());
}

void TQor_CustomControl::ShowFocusCues(QWidget &window)
{
    TFocusCues::Show(window);
}

bool TQor_CustomControl::FocusCuesShown(const QWidget &window)
{
    return TFocusCues::Shown(window);
}

void TQor_CustomControl::Click()
{
    if (OnClick)
        OnClick(this);
}

// Every change of a state flag shows at once, also a reset of a flag already clear.
void TQor_CustomControl::setState(bool &state, bool value)
{
    state = value;
    Invalidate();
}

// Qt reports the mouse entering a child as still being inside this control, and a direct move
// from outside onto a child enters both; so the control keeps its mouse-inside look over its
// children without listening to them.
void TQor_CustomControl::enterEvent(QEnterEvent *)
{
    if (OnMouseEnter)
        OnMouseEnter(this);
    if (m_mouseReaction)
        setState(m_mouseInside, true);
}

void TQor_CustomControl::leaveEvent(QEvent *)
{
    if (OnMouseLeave)
        OnMouseLeave(this);
    if (m_mouseReaction)
        setState(m_mouseInside, false);
}

void TQor_CustomControl::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        leftButtonDown(event);
    else
        defaultButtonDown(event);
}

// Double clicks are not enabled: the second press counts as an ordinary one.
void TQor_CustomControl::mouseDoubleClickEvent(QMouseEvent *event)
{
    mousePressEvent(event);
}

void TQor_CustomControl::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        leftButtonUp(event);
    else
        defaultButtonUp(event);
}

void TQor_CustomControl::mouseMoveEvent(QMouseEvent *event)
{
    if (OnMouseMove) {
        const QPoint at = event->position().toPoint();
        OnMouseMove(this, at.x(), at.y());
    }
}

void TQor_CustomControl::leftButtonDown(QMouseEvent *event)
{
    if (m_pressReaction)
        setState(m_pressed, true);
    defaultButtonDown(event);
}

// A release with no press of this control behind it is dropped before the default handling,
// so it neither clicks nor reports OnMouseUp.
void TQor_CustomControl::leftButtonUp(QMouseEvent *event)
{
    if (m_pressReaction) {
        if (!m_pressed)
            return;
        setState(m_pressed, false);
    }
    defaultButtonUp(event);
}

void TQor_CustomControl::defaultButtonDown(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        m_clickPending = true;
    if (OnMouseDown) {
        const QPoint at = event->position().toPoint();
        OnMouseDown(this, MouseButtonOf(event->button()), at.x(), at.y());
    }
}

// The click comes before OnMouseUp, and only when the button is released over the control. A
// click handler may free the control (a row deleting itself); then nothing more is reported.
void TQor_CustomControl::defaultButtonUp(QMouseEvent *event)
{
    const QPoint at = event->position().toPoint();
    if (event->button() == Qt::LeftButton && m_clickPending) {
        m_clickPending = false;
        const QPointer<TQor_CustomControl> alive(this);
        if (rect().contains(at))
            Click();
        if (!alive)
            return;
    }
    if (OnMouseUp)
        OnMouseUp(this, MouseButtonOf(event->button()), at.x(), at.y());
}

// The press shows while the key is held; the click comes with its release, so a key that went
// down elsewhere presses nothing here.
void TQor_CustomControl::keyPressEvent(QKeyEvent *event)
{
    if (!m_pressReaction || !isPressKey(event->key()) || event->modifiers() & ~Qt::KeypadModifier) {
        QWidget::keyPressEvent(event);
        return;
    }
    if (!event->isAutoRepeat() && m_pressingKey == 0) {
        m_pressingKey = event->key();
        setState(m_pressed, true);
    }
}

void TQor_CustomControl::keyReleaseEvent(QKeyEvent *event)
{
    if (event->key() != m_pressingKey || m_pressingKey == 0) {
        QWidget::keyReleaseEvent(event);
        return;
    }
    if (event->isAutoRepeat())
        return;
    m_pressingKey = 0;
    setState(m_pressed, false);
    // What the press opens shows its focus frame at once, as this window does from now on.
    ShowFocusCues(*window());
    Press();
}

void TQor_CustomControl::focusInEvent(QFocusEvent *event)
{
    if (event->reason() == Qt::TabFocusReason || event->reason() == Qt::BacktabFocusReason)
        ShowFocusCues(*window());
    Invalidate();
    QWidget::focusInEvent(event);
}

// A press by a key the control never sees released would otherwise stay down.
void TQor_CustomControl::focusOutEvent(QFocusEvent *event)
{
    if (m_pressingKey != 0) {
        m_pressingKey = 0;
        setState(m_pressed, false);
    } else {
        Invalidate();
    }
    QWidget::focusOutEvent(event);
}
