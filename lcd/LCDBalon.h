#pragma once

#include "Bitmap.h"
#include "Form.h"
#include "Rect.h"

class TQor_LCD;
class TTimer;

// The clock strip: a 181 x 25 window at the top-right corner of the screen, above all windows, that
// shows the dot-matrix clock with an arrow picture at its left end. It never takes the focus and
// has no taskbar entry; it dodges the mouse moving over the clock and comes back every second.
// A click on the arrow raises OnArrowClick.
class TLCDBalon : public TForm
{
    Q_OBJECT
public:
    static constexpr int BalonWidth = 181;
    static constexpr int BalonHeight = 25;
    static constexpr int AwayTop = -200;
    static constexpr int ReturnInterval = 1000;

    explicit TLCDBalon(QWidget *owner = nullptr);

    // Sizes and places the window at the corner and shows it with the clock running, without
    // taking the focus. Image is the arrow picture.
    void InitBalon(const TBitmap &Image);

    TQor_LCD *LCD() const { return m_lcd; }
    TTimer *ReturnTimer() const { return m_returnTimer; }
    const TBitmap &ButtonImage() const { return m_buttonImage; }

    // Where the strip sits on a screen: its top-right corner.
    static TPoint CornerOf(const TRect &screen);
    // Whether the cursor is outside the strip's place at the corner: left of it or below it.
    static bool CursorOutsidePlace(TPoint cursor, const TRect &screen);

    // The arrow picture was clicked; sender the strip.
    TNotifyEvent OnArrowClick;

    void KeepOnTop();
    void LCDMouseMove();
    void ReturnTimerTimer();
    void ButtonImageClick();

protected:
    void changeEvent(QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    static TRect screenRect();
    void moveToCorner();

    TQor_LCD *m_lcd = nullptr;
    TTimer *m_returnTimer = nullptr;
    TBitmap m_buttonImage;
};
