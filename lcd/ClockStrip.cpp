#include "ClockStrip.h"

#include "Hint.h"
#include "Image.h"
#include "Qor_LCD.h"
#include "StripWindow.h"
#include "Timer.h"

#include <QCursor>
#include <QGuiApplication>
#include <QScreen>

TClockStrip::TClockStrip(QWidget *owner) : TForm(owner)
{
    TStripWindow::Prepare(this);
    SetColor(clBlack);
    // The strip never becomes the active window, where Qt shows hints otherwise.
    setAttribute(Qt::WA_AlwaysShowToolTips);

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
    // On the clock's own second, so that the strip wakes once a second for both.
    m_returnTimer->SetAligned(true);
    m_returnTimer->SetOnTimer([this](TObject *) { ReturnTimerTimer(); });

    // Under the clock where they overlap, so only its left 12 pixel columns show.
    m_buttonImage = new TImage(this);
    m_buttonImage->hide();
    m_buttonImage->move(0, 0);
    m_buttonImage->SetAutoSize(true);
    m_buttonImage->OnClick = [this](TObject *) { ButtonImageClick(); };
    m_buttonImage->stackUnder(m_lcd);
    THint::Set(*m_buttonImage, "Show alarms");

    followScreen(QGuiApplication::primaryScreen());
    connect(qApp, &QGuiApplication::primaryScreenChanged, this, [this](QScreen *screen) {
        followScreen(screen);
        moveToCorner();
    });
}

void TClockStrip::InitStrip(const TBitmap &Image)
{
    setFixedSize(StripWidth, StripHeight);
    moveToCorner();
    m_returnTimer->SetEnabled(true);
    // The clock is drawn before the window first appears.
    m_lcd->SetClockEnabled(true);
    m_lcd->UpdateClock();
    m_lcd->show();
    m_buttonImage->show();
    m_buttonImage->SetPicture(Image);
    TStripWindow::ShowWithoutFocus(this);
}

TRect TClockStrip::screenRect()
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    if (!screen)
        return {0, 0, StripWidth, StripHeight};
    const QRect area = screen->geometry();
    return {area.left(), area.top(), area.left() + area.width(), area.top() + area.height()};
}

TPoint TClockStrip::CornerOf(const TRect &screen)
{
    return {screen.Right - StripWidth, screen.Top};
}

TRect TClockStrip::PlaceOn(const TRect &screen)
{
    const TPoint corner = CornerOf(screen);
    return {corner.X, corner.Y, corner.X + StripWidth, corner.Y + StripHeight};
}

// A pointer resting on the strip's bottom edge has always counted as over it.
bool TClockStrip::PointerOverPlace(TPoint pointer, const TRect &place)
{
    return pointer.X >= place.Left && pointer.X < place.Right && pointer.Y >= place.Top &&
           pointer.Y <= place.Bottom;
}

// Asking the display where the pointer is costs a round trip: only a strip that is hidden or
// away asks it, once a second, and a strip at home never does.
bool TClockStrip::pointerOverHome() const
{
    const QPoint cursor = QCursor::pos();
    return PointerOverPlace({cursor.x(), cursor.y()}, PlaceOn(screenRect()));
}

// A strip that dodged the pointer follows its corner's column but stays out of sight.
void TClockStrip::moveToCorner()
{
    const TPoint corner = CornerOf(screenRect());
    move(corner.X, m_away ? AwayTop : corner.Y);
}

// A screen added or removed beside the primary one may move it in the desktop's coordinates:
// that too is a change of its geometry.
void TClockStrip::followScreen(QScreen *screen)
{
    disconnect(m_screenResized);
    if (screen)
        m_screenResized = connect(screen, &QScreen::geometryChanged, this, &TClockStrip::moveToCorner);
}

void TClockStrip::KeepOnTop()
{
    TStripWindow::KeepAbove(this);
}

void TClockStrip::LCDMouseMove()
{
    m_away = true;
    move(x(), AwayTop);
}

// Every second: back to the corner (which follows a change of the screen's size) and above
// the other windows again. A hidden or dodging strip comes back only once the pointer has left
// its place, so a click meant for a window under it never lands on the strip.
void TClockStrip::ReturnTimerTimer()
{
    if ((m_away || !isVisible()) && pointerOverHome())
        return;
    m_away = false;
    if (!isVisible())
        TStripWindow::ShowWithoutFocus(this);
    moveToCorner();
    KeepOnTop();
}

void TClockStrip::ButtonImageClick()
{
    if (OnArrowClick)
        OnArrowClick(this);
}

void TClockStrip::changeEvent(QEvent *event)
{
    TForm::changeEvent(event);
    if (event->type() == QEvent::ActivationChange)
        KeepOnTop();
    // The strip is never minimised: it comes straight back.
    if (event->type() == QEvent::WindowStateChange && isMinimized())
        showNormal();
}

void TClockStrip::showEvent(QShowEvent *event)
{
    TForm::showEvent(event);
    KeepOnTop();
}
