#pragma once

#include "Mouse.h"
#include "Object.h"
#include "Qor_CanvasStyle.h"
#include "Qor_InfoStyle.h"
#include "Rect.h"

#include <QWidget>
#include <functional>

class TBitmap;

// The base of every skinned control: it owns the styles of the normal, mouse-inside and pressed
// looks and the caption, repaints whenever one of them changes, and follows the mouse so that
// a descendant's paint only has to show the current state. It paints nothing itself.
//
// A control with PressReaction is a button to the keyboard and to assistive technology as well:
// Tab reaches it, Space or Enter presses it as a click does, and a screen reader sees a push
// button. Its focus frame shows only once a key has moved the focus in its window, so a window
// used with the mouse alone looks as it always has.
class TQor_CustomControl : public QWidget, public TObject
{
    Q_OBJECT
public:
    explicit TQor_CustomControl(QWidget *parent = nullptr);

    // Fill and frame in the normal state.
    TQor_CanvasStyle &ClientStyle() { return m_clientStyle; }
    const TQor_CanvasStyle &ClientStyle() const { return m_clientStyle; }
    // Fill and frame while the mouse is inside.
    TQor_CanvasStyle &MouseStyle() { return m_mouseStyle; }
    const TQor_CanvasStyle &MouseStyle() const { return m_mouseStyle; }
    // Fill and frame while pressed.
    TQor_CanvasStyle &PressStyle() { return m_pressStyle; }
    const TQor_CanvasStyle &PressStyle() const { return m_pressStyle; }
    // The caption.
    TQor_InfoStyle &InfoStyle() { return m_infoStyle; }
    const TQor_InfoStyle &InfoStyle() const { return m_infoStyle; }

    // The control follows the mouse entering and leaving.
    bool MouseReaction() const { return m_mouseReaction; }
    void SetMouseReaction(bool mouseReaction);
    // The control follows the left button being pressed and released, and is a button: it takes
    // the focus by Tab and is pressed by Space and Enter.
    bool PressReaction() const { return m_pressReaction; }
    void SetPressReaction(bool pressReaction);
    // A plain stored value: a button skips its background erase with it.
    bool TurboMode() const { return m_turboMode; }
    void SetTurboMode(bool turboMode);

    // The mouse is over the control or one of its children; only ever set while MouseReaction.
    bool MouseInside() const { return m_mouseInside; }
    // The left button went down on the control and is still held; only ever set while
    // PressReaction.
    bool Pressed() const { return m_pressed; }

    // Raised after a left-button double-click message. Double clicks are not enabled on these
    // controls: the second press of a double click arrives as an ordinary press, so this layer
    // never delivers such a message and the event stays silent.
    TNotifyEvent OnLButtonDblClick;

    // The request to repaint the control at the next opportunity.
    void Invalidate() { update(); }

    // What a click does, for the keys and for assistive technology; nothing while disabled.
    void Press();
    // The focus frame shows: the control has the focus, and a key has moved the focus in its
    // window since the window was made.
    bool FocusFrameShown() const;
    // From now on the focused button of the window shows its frame: a key moved the focus there,
    // or the window was opened from the keyboard, or came up by itself for the user to answer.
    static void ShowFocusCues(QWidget &window);
    static bool FocusCuesShown(const QWidget &window);

protected:
    // The style of the current look as the button-like controls show it: PressStyle while
    // pressed, else MouseStyle while the mouse is inside, else ClientStyle.
    const TQor_CanvasStyle &StateStyle() const;
    // The whole paint of a skinned control, for its paintEvent: fill and frame of the style in a
    // fresh bitmap of the control's size, then drawContent on top, then one copy to the screen
    // clipped to the style's (possibly rounded) region. frameWidth is the rounded frame's
    // thickness.
    void PaintFace(const TQor_CanvasStyle &style, int frameWidth,
                   const std::function<void(TBitmap &bitmap)> &drawContent);

    // Runs for every click: the left button released over the control after it went down on it.
    // Raises OnClick; descendants extend it.
    virtual void Click();

    TNotifyEvent OnClick;
    TMouseEvent OnMouseDown;
    TMouseEvent OnMouseUp;
    TMouseMoveEvent OnMouseMove;
    TNotifyEvent OnMouseEnter;
    TNotifyEvent OnMouseLeave;

    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    TRect shownRect() const;
    void leftButtonDown(QMouseEvent *event);
    void leftButtonUp(QMouseEvent *event);
    // What the windowing layer itself does with a press and a release: click tracking and the
    // mouse events.
    void defaultButtonDown(QMouseEvent *event);
    void defaultButtonUp(QMouseEvent *event);
    void setState(bool &state, bool value);

    // Created in this order.
    TQor_CanvasStyle m_clientStyle;
    TQor_CanvasStyle m_mouseStyle;
    TQor_CanvasStyle m_pressStyle;
    TQor_InfoStyle m_infoStyle;
    bool m_mouseReaction = false;
    bool m_pressReaction = false;
    bool m_turboMode = true;
    bool m_mouseInside = false;
    bool m_pressed = false;
    bool m_clickPending = false;
    // The key, Space or Enter, that holds the control pressed; 0 for none.
    int m_pressingKey = 0;
};
