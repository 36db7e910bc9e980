#pragma once

#include "Bitmap.h"
#include "Form.h"
#include "Rect.h"

class QScreen;
class TImage;
class TQor_LCD;
class TTimer;

// The clock strip: a 181 x 25 window at the top-right corner of the primary screen, above all
// windows, that shows the dot-matrix clock with an arrow picture at its left end. It never takes
// the focus and has no taskbar entry; it dodges the mouse moving over the clock and comes back
// at the first second the pointer is off its place, and follows its corner at once when screens
// come, go or change size. A click on the arrow raises OnArrowClick.
class TClockStrip : public TForm
{
    Q_OBJECT
public:
    static constexpr int StripWidth = 181;
    static constexpr int StripHeight = 25;
    static constexpr int AwayTop = -200;
    static constexpr int ReturnInterval = 1000;

    explicit TClockStrip(QWidget *owner = nullptr);

    // Sizes and places the window at the corner and shows it with the clock running, without
    // taking the focus. Image is the arrow picture.
    void InitStrip(const TBitmap &Image);

    TQor_LCD *LCD() const { return m_lcd; }
    TTimer *ReturnTimer() const { return m_returnTimer; }
    TImage *ButtonImage() const { return m_buttonImage; }

    // Where the strip sits on a screen: its top-right corner.
    static TPoint CornerOf(const TRect &screen);
    // The strip's rectangle at its corner of a screen.
    static TRect PlaceOn(const TRect &screen);
    // Whether the pointer is over the strip's place, which keeps a hidden or dodging strip away:
    // inside the rectangle or on the row of pixels just below it. A pointer on another screen
    // never is.
    static bool PointerOverPlace(TPoint pointer, const TRect &place);

    // The arrow picture was clicked; sender the strip.
    TNotifyEvent OnArrowClick;

    void KeepOnTop();
    void LCDMouseMove();
    void ReturnTimerTimer();
    void ButtonImageClick();

protected:
    void changeEvent(QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    static TRect screenRect();
    bool pointerOverHome() const;
    void moveToCorner();
    void followScreen(QScreen *screen);

    TQor_LCD *m_lcd = nullptr;
    TTimer *m_returnTimer = nullptr;
    TImage *m_buttonImage = nullptr;
    bool m_away = false;
    QMetaObject::Connection m_screenResized;
};
