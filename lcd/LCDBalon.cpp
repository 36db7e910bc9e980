#include "LCDBalon.h"

#include "Canvas.h"
#include "Qor_LCD.h"
#include "StripWindow.h"
#include "Timer.h"

#include <QCursor>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QScreen>

TLCDBalon::TLCDBalon(QWidget *owner) : TForm(owner)
{
    TStripWindow::Prepare(this);
    SetColor(clBlack);
    OnPaint = [this](TObject *) { Canvas().Draw(0, 0, m_buttonImage); };

    m_lcd = new TQor_LCD(this);
    m_lcd->SetPointsX(60);
    m_lcd->move(12, 0);
    m_lcd->SetColorNonActive(clGreen);
    m_lcd->SetColorActive(clLime);
    m_lcd->hide();
    m_lcd->SetEnglish(true);
    m_lcd->OnMouseMove = [this](TObject *, int, int) { LCDMouseMove(); };

    m_returnTimer = new TTimer(this);
    m_returnTimer->SetEnabled(false);
    m_returnTimer->SetInterval(ReturnInterval);
    m_returnTimer->SetOnTimer([this](TObject *) { ReturnTimerTimer(); });
}

void TLCDBalon::InitBalon(const TBitmap &Image)
{
    setFixedSize(BalonWidth, BalonHeight);
    moveToCorner();
    m_returnTimer->SetEnabled(true);
    // The clock is drawn before the window first appears.
    m_lcd->SetClockEnabled(true);
    m_lcd->UpdateClock();
    m_lcd->show();
    m_buttonImage.Assign(Image);
    TStripWindow::ShowWithoutFocus(this);
}

TRect TLCDBalon::screenRect()
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    if (!screen)
        return {0, 0, BalonWidth, BalonHeight};
    const QRect area = screen->geometry();
    return {area.left(), area.top(), area.left() + area.width(), area.top() + area.height()};
}

TPoint TLCDBalon::CornerOf(const TRect &screen)
{
    return {screen.Right - BalonWidth, screen.Top};
}

bool TLCDBalon::CursorOutsidePlace(TPoint cursor, const TRect &screen)
{
    const TPoint corner = CornerOf(screen);
    return cursor.X < corner.X || cursor.Y > corner.Y + BalonHeight;
}

void TLCDBalon::moveToCorner()
{
    const TPoint corner = CornerOf(screenRect());
    move(corner.X, corner.Y);
}

void TLCDBalon::KeepOnTop()
{
    TStripWindow::KeepAbove(this);
}

void TLCDBalon::LCDMouseMove()
{
    move(x(), AwayTop);
}

// Every second: back to the corner (which follows a change of the screen's size) and above
// the other windows again.
void TLCDBalon::ReturnTimerTimer()
{
    // The cursor only decides whether a hidden strip shows again. Asking the display where the
    // cursor is costs a round trip, which a visible strip spares every second.
    if (!isVisible()) {
        const QPoint cursor = QCursor::pos();
        if (CursorOutsidePlace({cursor.x(), cursor.y()}, screenRect()))
            TStripWindow::ShowWithoutFocus(this);
    }
    moveToCorner();
    KeepOnTop();
}

void TLCDBalon::ButtonImageClick()
{
    if (OnArrowClick)
        OnArrowClick(this);
}

void TLCDBalon::changeEvent(QEvent *event)
{
    TForm::changeEvent(event);
    if (event->type() == QEvent::ActivationChange)
        KeepOnTop();
    // The strip is never minimised: it comes straight back.
    if (event->type() == QEvent::WindowStateChange && isMinimized())
        showNormal();
}

void TLCDBalon::showEvent(QShowEvent *event)
{
    TForm::showEvent(event);
    KeepOnTop();
}

void TLCDBalon::mouseReleaseEvent(QMouseEvent *event)
{
    const QPoint at = event->position().toPoint();
    const TRect picture{0, 0, m_buttonImage.Width(), m_buttonImage.Height()};
    if (event->button() == Qt::LeftButton && picture.Contains(at.x(), at.y()))
        ButtonImageClick();
    TForm::mouseReleaseEvent(event);
}
