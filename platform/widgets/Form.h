#pragma once

#include "Bitmap.h"
#include "Color.h"
#include "Object.h"

#include <QAccessible>
#include <QPointer>
#include <QWidget>

class QEventLoop;
class QWindow;

using TModalResult = int;
inline constexpr TModalResult mrNone = 0;
inline constexpr TModalResult mrOk = 1;
inline constexpr TModalResult mrCancel = 2;

// A top-level window of the program. It is painted in one copy from an off-screen bitmap: the
// background in Color, then the OnPaint handler drawing on Canvas().
class TForm : public QWidget, public TObject
{
    Q_OBJECT
public:
    // An owned form is freed with its owner and stays above it; it is still a window of its own.
    explicit TForm(QWidget *owner = nullptr);
    ~TForm() override;

    TColor Color() const { return m_color; }
    void SetColor(TColor color);

    TModalResult ModalResult() const { return m_modalResult; }
    void SetModalResult(TModalResult result);
    // Shows the window modally and runs a nested loop until a non-zero ModalResult is set (closing
    // the window sets mrCancel); hides the window, activates the window that was active before,
    // and returns that result.
    TModalResult ShowModal();
    bool IsModal() const { return m_modalLoop != nullptr; }
    // The window a modal showing keeps from input. With one, that window alone is held (with the
    // windows it is owned by), and the program's other windows stay usable; the form is then a
    // dialog of that window, which the window manager keeps above it. With none, every other
    // window of the program is held.
    void SetModalOver(TForm *window);
    // An owned form that a dialog modal over its owner does not hold: the owner still frees it,
    // but its window is not tied to the owner's window.
    void SetApartFromOwner();

    // What a screen reader takes the window for: a frame (QAccessible::Window) unless set, or a
    // dialog, or an alert (QAccessible::Dialog, QAccessible::AlertMessage). A window shown
    // modally says so as well (TAccessibleForm).
    QAccessible::Role AccessibleRole() const { return m_accessibleRole; }
    void SetAccessibleRole(QAccessible::Role role);

    void SetStayOnTop(bool stayOnTop);
    void SetBorderless(bool borderless);
    void SetSkipTaskbar(bool skip);
    // Moves the window to the centre of the primary screen.
    void CenterOnScreen();

    // Runs the load step once: Loaded of every component the form owns, then of the form.
    void FinishLoading();
    virtual void Loaded() {}

    // The canvas of the paint in progress; valid only inside OnPaint.
    TCanvas &Canvas() { return m_paintBitmap.Canvas(); }
    TNotifyEvent OnPaint;

    // The top-level form holding a widget, or null.
    static TForm *ParentForm(QWidget *widget);
    // The colour a control takes from the form that holds it (clBtnFace outside a form): what
    // its background erase fills with.
    static TColor InheritedColor(QWidget *widget);

protected:
    void paintEvent(QPaintEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void setWindowFlag(Qt::WindowType flag, bool on);
    void takeFocusFromHeldWindow(QWindow *focused);
    static void activate(QWidget &window);
    void changeWindowFlags(Qt::WindowFlags flags);
    void holdWhileModal();

    TColor m_color = clBtnFace;
    TModalResult m_modalResult = mrNone;
    QEventLoop *m_modalLoop = nullptr;
    QPointer<TForm> m_modalOver;
    QAccessible::Role m_accessibleRole = QAccessible::Window;
    bool m_apartFromOwner = false;
    bool m_skipTaskbar = false;
    bool m_loaded = false;
    TBitmap m_paintBitmap;
};
