#include "Form.h"

#include "AccessibleForm.h"
#include "Application.h"
#include "Component.h"
#include "WidgetCanvas.h"
#include "WindowManager.h"

#include <QApplication>
#include <QCloseEvent>
#include <QEventLoop>
#include <QPointer>
#include <QScreen>
#include <QWindow>
#include <algorithm>

TForm::TForm(QWidget *owner) : QWidget(owner, Qt::Window)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_NoSystemBackground);
    [[maybe_unused]] static const bool accessibleInstalled = [] {
        QAccessible::installFactory(&TAccessibleForm::Create);
        return true;
    }();
}

TForm::~TForm()
{
    if (m_modalLoop)
        m_modalLoop->exit(mrCancel);
}

void TForm::SetColor(TColor color)
{
    if (m_color == color)
        return;
    m_color = color;
    update();
}

// The modal loop looks at the result once the event that set it has been handled, so a click
// handler may still take back the result its button set.
void TForm::SetModalResult(TModalResult result)
{
    m_modalResult = result;
    if (!m_modalLoop || result == mrNone)
        return;
    QMetaObject::invokeMethod(
        this,
        [this] {
            if (m_modalLoop && m_modalResult != mrNone)
                m_modalLoop->exit(m_modalResult);
        },
        Qt::QueuedConnection);
}

TModalResult TForm::ShowModal()
{
    if (m_modalLoop)
        return mrNone;
    m_modalResult = mrNone;
    const QPointer<QWidget> caller = QApplication::activeWindow();
    holdWhileModal();
    show();
    activateWindow();
    raise();
    QEventLoop loop;
    m_modalLoop = &loop;
    const QPointer<TForm> alive(this);
    const QMetaObject::Connection focusWatch =
        connect(qApp, &QGuiApplication::focusWindowChanged, this, &TForm::takeFocusFromHeldWindow);
    loop.exec(QEventLoop::DialogExec);
    // Freeing the form ends its loop; nothing of it is left to hide.
    if (!alive)
        return mrCancel;
    disconnect(focusWatch);
    m_modalLoop = nullptr;
    hide();
    setWindowModality(Qt::NonModal);
    // A window manager need not hand the focus back: the window the dialog was opened from takes
    // it, so that its keys work again. Qt is asked on its native window directly: until the
    // focus-out reaches Qt, the hidden dialog still counts as focused, and as its transient parent
    // the caller counts as active already, so activateWindow() would do nothing.
    if (caller && caller->isVisible() && caller->windowHandle())
        activate(*caller);
    return m_modalResult;
}

// A click on the window the form holds gives that window the focus, where no key can reach
// anything; the form, kept above it, takes the focus on.
void TForm::takeFocusFromHeldWindow(QWindow *focused)
{
    if (focused && m_modalOver && focused == m_modalOver->windowHandle())
        activate(*this);
}

// Qt's request carries the time of the last event it saw, which may be older than the window
// manager's last focus change (a dialog's unmapping), so that it drops the request; the window
// manager is asked as well, with the current time.
void TForm::activate(QWidget &window)
{
    window.windowHandle()->requestActivate();
    TWindowManager::ActivateWindow(window.winId());
}

// A window is the window manager's dialog of the window it is modal over, which it then keeps
// above that window: a click there must not bury the dialog that holds it.
void TForm::SetModalOver(TForm *window)
{
    m_modalOver = window;
    changeWindowFlags((windowFlags() & ~Qt::WindowType_Mask) | (window ? Qt::Dialog : Qt::Window));
}

// Qt holds the windows that share a window, by parent or by owner, with a window-modal one: the
// form is tied to the window it is modal over and holds that window's family alone.
void TForm::holdWhileModal()
{
    if (!m_modalOver) {
        setWindowModality(Qt::ApplicationModal);
        return;
    }
    m_modalOver->winId();
    winId();
    windowHandle()->setTransientParent(m_modalOver->windowHandle());
    setWindowModality(Qt::WindowModal);
}

void TForm::SetApartFromOwner()
{
    m_apartFromOwner = true;
}

void TForm::setWindowFlag(Qt::WindowType flag, bool on)
{
    changeWindowFlags(on ? windowFlags() | flag : windowFlags() & ~flag);
}

// Qt hides a window whose flags change; a shown one is shown again.
void TForm::changeWindowFlags(Qt::WindowFlags flags)
{
    if (windowFlags() == flags)
        return;
    const bool wasVisible = isVisible();
    setWindowFlags(flags);
    if (wasVisible)
        show();
}

void TForm::SetAccessibleRole(QAccessible::Role role)
{
    m_accessibleRole = role;
}

void TForm::SetStayOnTop(bool stayOnTop)
{
    setWindowFlag(Qt::WindowStaysOnTopHint, stayOnTop);
}

void TForm::SetBorderless(bool borderless)
{
    setWindowFlag(Qt::FramelessWindowHint, borderless);
}

void TForm::SetSkipTaskbar(bool skip)
{
    m_skipTaskbar = skip;
}

// The primary screen, not the one the window's first geometry happens to lie on: with a screen
// left of the primary one that would be the other screen.
void TForm::CenterOnScreen()
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect area = screen->geometry();
    // On a screen smaller than the window its top-left corner stays on the screen, and with it
    // the caption bar and its buttons.
    move(area.x() + std::max(0, (area.width() - width()) / 2),
         area.y() + std::max(0, (area.height() - height()) / 2));
}

void TForm::FinishLoading()
{
    if (m_loaded)
        return;
    m_loaded = true;
    for (TComponent *component : findChildren<TComponent *>(Qt::FindDirectChildrenOnly))
        component->Loaded();
    Loaded();
}

TForm *TForm::ParentForm(QWidget *widget)
{
    QWidget *window = widget ? widget->window() : nullptr;
    return dynamic_cast<TForm *>(window);
}

TColor TForm::InheritedColor(QWidget *widget)
{
    const TForm *form = ParentForm(widget);
    return form ? form->Color() : clBtnFace;
}

void TForm::paintEvent(QPaintEvent *)
{
    m_paintBitmap.SetSize(width(), height());
    TCanvas &canvas = m_paintBitmap.Canvas();
    canvas.Brush = {m_color, bsSolid};
    canvas.FillRect({0, 0, width(), height()});
    if (OnPaint)
        OnPaint(this);
    TWidgetCanvas(this).Draw(0, 0, m_paintBitmap);
}

void TForm::closeEvent(QCloseEvent *event)
{
    if (m_modalLoop) {
        event->ignore();
        SetModalResult(mrCancel);
        return;
    }
    QWidget::closeEvent(event);
    if (TApplication::Instance() && TApplication::Instance()->MainForm() == this)
        TApplication::Instance()->Terminate();
}

void TForm::showEvent(QShowEvent *event)
{
    if (m_skipTaskbar)
        TWindowManager::SkipTaskbar(winId());
    // Changing a window flag makes a new native window tied to the owner again, so the tie is
    // undone each time, just before the window maps.
    if (m_apartFromOwner && windowHandle())
        windowHandle()->setTransientParent(nullptr);
    QWidget::showEvent(event);
}
