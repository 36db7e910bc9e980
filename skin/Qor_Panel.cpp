/*
 * Paints a captioned panel and lets a press on it drag the window. Painting erases with the
 * inherited colour, then draws the face, with the caption added by the callback. A press first
 * asks the window manager to move the window; only when that fails is a grab offset kept, which
 * mouse moves follow and a release drops.
 */
#include "Qor_Panel.h"

#include "Form.h"
#include "Qor_Caption.h"
#include "WidgetCanvas.h"

#include <QMouseEvent>
#include <QWindow>

TQor_CustomPanel::TQor_CustomPanel(QWidget *parent) : TQor_Control(parent)
{
    InfoStyle().SetText("Qor Panel");
    InfoStyle().SetVisible(true);
    InfoStyle().SetMargin(6);
    InfoStyle().SetPosition(ipCenter);
    InfoStyle().Font().Name = "Tahoma";
    InfoStyle().SetCollapse(true);
    ClientStyle().SetStyler(sSimplePanelVista);
    ClientStyle().SetRounded(true);
    ClientStyle().SetEllipse(10);
    SetMouseReaction(false);
    SetPressReaction(false);
    SetTurboMode(false);
    resize(100, 27);
    OnMouseDown = [this](TObject *sender, TMouseButton button, int x, int y) {
        PanelMouseDown(sender, button, x, y);
    };
}

void TQor_CustomPanel::SetMoveForm(bool moveForm)
{
    if (m_moveForm == moveForm)
        return;
    m_moveForm = moveForm;
    Invalidate();
}

void TQor_CustomPanel::paintEvent(QPaintEvent *)
{
    // The erase always runs: the corners outside a rounded face show the parent's colour.
    TWidgetCanvas(this).FillRect({0, 0, width(), height()}, TForm::InheritedColor(this));
    const TQor_CanvasStyle &style = ClientStyle();
    PaintFace(style, style.BorderStyle().Width(), [this](TBitmap &bitmap) {
        TCanvas &canvas = bitmap.Canvas();
        // Text is drawn without a filled box, so the face stays visible behind the letters.
        canvas.Brush.Style = bsClear;
        canvas.Font = InfoStyle().Font();
        if (!InfoStyle().Visible())
            return;
        const TQor_CaptionLayout caption =
            TQor_Caption::Layout(canvas, InfoStyle(), width(), height(), width() - 4);
        canvas.TextOut(caption.X, caption.Y, caption.Text);
    });
}

void TQor_CustomPanel::Click()
{
    // Focus moves before the base runs the click, and only when the policy includes tabbing; a
    // policy of Qt::ClickFocus alone does not pass this test.
    if (focusPolicy() & Qt::TabFocus)
        setFocus();
    TQor_Control::Click();
}

// The window is held where the press happened, not where the cursor is by the time the press is
// handled.
void TQor_CustomPanel::PanelMouseDown(TObject *, TMouseButton, int X, int Y)
{
    TForm *form = TForm::ParentForm(this);
    if (!m_moveForm || !form)
        return;
    // The handle is null until the window has a native one; the manual move below covers that case
    // too.
    QWindow *window = form->windowHandle();
    if (window && window->startSystemMove())
        return;
    // A press at global (510, 320) on a form at (500, 300) stores (10, 20); a later move to (610,
    // 350) puts the form at (600, 330).
    m_grabOffset = mapToGlobal(QPoint(X, Y)) - form->pos();
}

void TQor_CustomPanel::mouseMoveEvent(QMouseEvent *event)
{
    if (m_grabOffset) {
        if (TForm *form = TForm::ParentForm(this))
            form->move(event->globalPosition().toPoint() - *m_grabOffset);
    }
    TQor_Control::mouseMoveEvent(event);
}

void TQor_CustomPanel::mouseReleaseEvent(QMouseEvent *event)
{
    // The release of any button ends the manual move, even while another is still held.
    m_grabOffset.reset();
    TQor_Control::mouseReleaseEvent(event);
}
