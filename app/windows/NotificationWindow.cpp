#include "NotificationWindow.h"

#include "AlarmStore.h"
#include "Announcer.h"
#include "AppLog.h"
#include "Application.h"
#include "Cp1251.h"
#include "FormParts.h"
#include "Hint.h"
#include "Label.h"
#include "LateRule.h"
#include "Memo.h"
#include "NotificationPlace.h"
#include "Qor_AccessibleText.h"
#include "Qor_Button.h"
#include "Qor_ColumnPanel.h"
#include "Qor_FormStyler.h"
#include "Qor_Panel.h"
#include "Timer.h"
#include "WindowColors.h"
#include "WindowManager.h"

#include <QAccessible>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QScreen>
#include <algorithm>
#include <vector>

namespace {

using namespace WindowColors;

TQor_CanvasStyleValues panelStyle()
{
    return TFormParts::MirroredStyle(NotificationFace, NotificationShade, NotificationPanelBorder, 1, gNone,
                                     sCustom);
}

TQor_Button *createButton(QWidget *parent, const std::string &caption, const QRect &geometry)
{
    auto *button = TFormParts::CreateButton(parent, geometry,
                                            {.Color = NotificationButtonFace,
                                             .ColorTo = NotificationButtonShade,
                                             .ColorMirror = clNone,
                                             .ColorMirrorTo = clNone,
                                             .BorderStyle = {.Color = clGray, .Width = 1},
                                             .Gradient = gVertical,
                                             .Styler = sClientButtonXP,
                                             .Rounded = true,
                                             .Ellipse = 10});
    button->InfoStyle().SetText(caption);
    TFont font = button->InfoStyle().Font();
    font.Bold = true;
    button->InfoStyle().SetFont(font);
    button->SetButtonType(btCommon);
    button->SetSpecSize(12);
    return button;
}

// The countdown's last seconds, which a screen reader speaks one by one, as it spoke its start.
constexpr int SpokenSeconds = 3;

std::string snoozeCaption(int minutes)
{
    return "Snooze " + std::to_string(minutes) + " min";
}

// "Alarm: " and the message, or a bare "Alarm" for none, with the late caption's "due 10:00
// 16.12.2026" after it: what a screen reader says as the window shows.
std::string spokenName(const TAlarm &alarm, const TAlarmMoment &firedAt)
{
    std::string name = alarm.Text.empty() ? "Alarm" : "Alarm: " + alarm.Text;
    if (const std::optional<std::string> due = TLateRule::Due(alarm, firedAt))
        name += ", " + *due;
    return name;
}

} // namespace

TNotificationWindow::TNotificationWindow(QWidget *owner) : TForm(owner)
{
    TFormParts::SetupForm(*this, "AlarmForm", 464, 294, NotificationFace);
    // A screen reader speaks a window of the alert role, name and all, as soon as it shows: Qt's
    // bridge to AT-SPI hands the alert event itself on to no one.
    SetAccessibleRole(QAccessible::AlertMessage);
    SetStayOnTop(true);
    // The alarm editor holds the options window while it is open; a notification that fires
    // meanwhile must still be closed, or its path opened, at once.
    SetApartFromOwner();
    auto *layout = new TAlignLayout(this);
    CaptionPanel = TFormParts::CreateCaptionPanel(
        *layout, this, "Message",
        TFormParts::MirroredStyle(NotificationFace, NotificationCaptionShade, NotificationCaptionBorder, 2,
                                  gVertical, sCustom));

    MessagePanel = TFormParts::CreateColumnPanel(this, "Message", 80, {8, 42, 450, 77}, panelStyle());
    MessageMemo = TFormParts::CreateColumnMemo(*MessagePanel, 255);
    MessageMemo->setReadOnly(true);
    MessageMemo->setFocusPolicy(Qt::ClickFocus);
    TFormParts::SetBackground(*MessageMemo, NotificationFace);

    ExecutePanel = TFormParts::CreateColumnPanel(this, " ", 80, {8, 125, 450, 77}, panelStyle());
    ExecutePanel->hide();
    SelectLabel = TFormParts::CreateSelectLabel(*ExecutePanel, TMargins{5, 10, 375, 10});
    ExecuteMemo = TFormParts::CreateColumnMemo(*ExecutePanel, 512);
    ExecuteMemo->setFocusPolicy(Qt::ClickFocus);
    TFormParts::SetBackground(*ExecuteMemo, NotificationFace);

    createButtons();
    FormStyler = TFormParts::CreateFormStyler(*this, NotificationFace, NotificationBorder);

    AlarmTimer = new TTimer(this);
    AlarmTimer->SetEnabled(false);
    AlarmTimer->SetInterval(1000);
    AlarmTimer->SetOnTimer([this](TObject *sender) { AlarmTimerTimer(sender); });
    TFormParts::NameControls({{CaptionPanel, "CaptionPanel"},
                              {MessagePanel, "MessagePanel"},
                              {MessageMemo, "MessageMemo"},
                              {ExecutePanel, "ExecutePanel"},
                              {SelectLabel, "SelectLabel"},
                              {ExecuteMemo, "ExecuteMemo"},
                              {CancelButton, "CancelButton"},
                              {OpenButton, "OpenButton"},
                              {SnoozeButton, "SnoozeButton"},
                              {CountdownPanel, "CountdownPanel"},
                              {FormStyler, "FormStyler"},
                              {AlarmTimer, "AlarmTimer"}});
    FinishLoading();
}

void TNotificationWindow::createButtons()
{
    CancelButton = createButton(this, "Close", {170, 253, 121, 32});
    CancelButton->SetModalResult(mrCancel);
    CancelButton->OnClick = [this](TObject *sender) { CancelButtonClick(sender); };

    OpenButton = createButton(this, "Execute", {328, 206, 130, 32});
    OpenButton->hide();
    OpenButton->SetModalResult(mrOk);
    OpenButton->OnClick = [this](TObject *sender) { OpenButtonClick(sender); };

    // In the free space left of Close, clear of the panels in every state of the window.
    SnoozeButton = createButton(this, snoozeCaption(m_snoozeMinutes), {8, 253, 121, 32});
    SnoozeButton->OnClick = [this](TObject *sender) { SnoozeButtonClick(sender); };
    setTabOrder(SnoozeButton, OpenButton);
    setTabOrder(OpenButton, CancelButton);
    for (TQor_Button *button : {SnoozeButton, OpenButton, CancelButton})
        button->installEventFilter(this);
    createSnoozeMenu();

    CountdownPanel = new TQor_Panel(this);
    CountdownPanel->setGeometry(8, 208, 306, 30);
    CountdownPanel->hide();
    TFormParts::SetupPanelCaption(*CountdownPanel, "Qor Panel", -11, false);
    CountdownPanel->SetMoveForm(false);
    CountdownPanel->ClientStyle().Apply(panelStyle());
    TQor_AccessibleText::SetRole(*CountdownPanel, QAccessible::StaticText);
    m_countdownAnnouncer = new TAnnouncer(*this);
}

// A menu that pops up beside the button and leaves the event loop running, so that the countdown
// and the other notifications go on while it is open. Qt names its items to screen readers by
// their texts, and the arrow keys and Enter reach each of them.
void TNotificationWindow::createSnoozeMenu()
{
    SnoozeMenu = new QMenu(this);
    SnoozeMenu->setObjectName("SnoozeMenu");
    SnoozeMenu->setAccessibleName("Snooze for");
    for (const int minutes : MenuMinutes) {
        QAction *length = SnoozeMenu->addAction(QString::fromStdString(snoozeCaption(minutes)));
        connect(length, &QAction::triggered, this, [this, minutes] { SnoozeFor(minutes); });
    }
    SnoozeButton->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(SnoozeButton, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &place) { SnoozeMenu->popup(SnoozeButton->mapToGlobal(place)); });
}

// A notification window is the largest thing the program frees while it runs: its memory goes
// back to the system once the window is gone.
TNotificationWindow::~TNotificationWindow()
{
    TApplication::ReleaseFreedMemory();
}

void TNotificationWindow::ShowAlarm(const TAlarm &alarm, const TAlarmMoment &firedAt)
{
    m_alarm = alarm;
    CaptionPanel->InfoStyle().SetText(TLateRule::Caption(alarm, firedAt));
    MessageMemo->SetText(alarm.Text);
    ExecuteMemo->SetText(alarm.Execute);
    if (!ExecuteMemo->Text().empty()) {
        ExecutePanel->show();
        AlarmTimerTimer(AlarmTimer);
        CountdownPanel->show();
        OpenButton->show();
        AlarmTimer->SetEnabled(true);
    } else {
        MessagePanel->resize(MessagePanel->width(), 200);
    }
    THint::SetName(*this, spokenName(alarm, firedAt));
    placeBesideOpenNotifications();
    comeToFront();
    announce();
    // The countdown's start is heard after the window's name, whichever a screen reader takes up
    // first, the window or its focused button.
    if (AlarmTimer->Enabled())
        m_countdownAnnouncer->Say(CountdownPanel->InfoStyle().Text());
}

void TNotificationWindow::SetSnoozeMinutes(int minutes)
{
    if (minutes == m_snoozeMinutes)
        return;
    m_snoozeMinutes = minutes;
    SnoozeButton->InfoStyle().SetText(snoozeCaption(minutes));
}

void TNotificationWindow::placeBesideOpenNotifications()
{
    std::vector<int> taken;
    if (parentWidget()) {
        for (const TNotificationWindow *open :
             parentWidget()->findChildren<TNotificationWindow *>(Qt::FindDirectChildrenOnly))
            if (open != this && open->isVisible())
                taken.push_back(open->m_place);
    }
    const QScreen *primary = QGuiApplication::primaryScreen();
    if (!primary)
        return;
    const QRect area = primary->availableGeometry();
    const TScreenArea screen{area.x(), area.y(), area.width(), area.height()};
    m_place = TNotificationPlace::FreePlace(taken, TNotificationPlace::PlaceCount(screen, width(), height()));
    const TNotificationPlace::TCorner corner =
        TNotificationPlace::TopLeft(m_place, screen, width(), height());
    move(corner.X, corner.Y);
}

// Whatever window, of this program or another, had the focus: a user who sees the notification
// closes it with Enter or Escape, and no key already down when it came counts.
void TNotificationWindow::comeToFront()
{
    const std::vector<std::uint32_t> held = TWindowManager::HeldKeyCodes();
    m_keysHeldBefore.insert(held.begin(), held.end());
    CancelButton->setFocus();
    show();
    raise();
    activateWindow();
}

// A screen reader speaks the new window's name, and so its message, at once.
void TNotificationWindow::announce()
{
    QAccessibleEvent alert(this, QAccessible::Alert);
    QAccessible::updateAccessibility(&alert);
}

// The next Escape must reach a notification still open rather than nothing; with none open, the
// options window takes the focus when it shows.
void TNotificationWindow::passFocusOn()
{
    if (!parentWidget())
        return;
    const QList<TNotificationWindow *> open =
        parentWidget()->findChildren<TNotificationWindow *>(Qt::FindDirectChildrenOnly);
    for (auto other = open.crbegin(); other != open.crend(); ++other) {
        if (*other != this && (*other)->isVisible()) {
            (*other)->raise();
            (*other)->activateWindow();
            return;
        }
    }
    TFormParts::ReturnFocus(*parentWidget());
}

void TNotificationWindow::AlarmTimerTimer(TObject *)
{
    if (m_secondsLeft > 0) {
        --m_secondsLeft;
        const std::string countdown =
            "Program will start automatical after " + std::to_string(m_secondsLeft) + " sec.";
        CountdownPanel->InfoStyle().SetText(countdown);
        TQor_AccessibleText::TextChanged(*CountdownPanel);
        if (m_secondsLeft > 0 && m_secondsLeft <= SpokenSeconds)
            m_countdownAnnouncer->Say(countdown);
    } else if (m_secondsLeft == 0) {
        AlarmTimer->SetEnabled(false);
        openPath();
    }
}

// Opened, the path has answered the alarm. One that cannot be opened is said in the window and
// in the log, and the alarm waits for the user, Execute offered again: the program the user
// counted on did not run.
void TNotificationWindow::openPath()
{
    const std::string path = ExecuteMemo->Text();
    const TShellOpen::TResult opened = OpenPath(path);
    if (!opened) {
        qCWarning(lcAlarm).noquote() << TCp1251::ToUnicode("Cannot open " + path + ": " + opened.Reason);
        CountdownPanel->InfoStyle().SetText(CannotOpenWords(path, opened.Reason));
        TQor_AccessibleText::TextChanged(*CountdownPanel);
        return;
    }
    answer();
    CountdownPanel->hide();
    OpenButton->hide();
}

std::string TNotificationWindow::CannotOpenWords(const std::string &path, const std::string &reason)
{
    const std::size_t slash = path.find_last_of('/');
    const std::string name =
        slash == std::string::npos || slash + 1 == path.size() ? path : path.substr(slash + 1);
    return "Cannot open " + name + ": " + reason;
}

void TNotificationWindow::OpenButtonClick(TObject *)
{
    AlarmTimer->SetEnabled(false);
    m_secondsLeft = 0;
    AlarmTimerTimer(AlarmTimer);
}

void TNotificationWindow::CancelButtonClick(TObject *)
{
    close();
}

void TNotificationWindow::SnoozeButtonClick(TObject *)
{
    SnoozeFor(m_snoozeMinutes);
}

// With no room to put the alarm off, the user has still answered it.
void TNotificationWindow::SnoozeFor(int minutes)
{
    AlarmTimer->SetEnabled(false);
    answer();
    if (OnSnooze && !OnSnooze(this, m_alarm, minutes)) {
        CountdownPanel->InfoStyle().SetText(TAlarmStore::NoRoomWords);
        CountdownPanel->show();
        return;
    }
    close();
}

// The window goes once the event loop is back, after the button's own event has been handled.
void TNotificationWindow::closeEvent(QCloseEvent *event)
{
    AlarmTimer->SetEnabled(false);
    answer();
    TForm::closeEvent(event);
    deleteLater();
    passFocusOn();
}

void TNotificationWindow::answer()
{
    if (m_answered)
        return;
    m_answered = true;
    emit Answered();
}

// A key held down before the window appeared repeats its press here, and the first repeat
// looks like a fresh press: the key codes held at the start tell it apart.
void TNotificationWindow::keyPressEvent(QKeyEvent *event)
{
    if (!event->isAutoRepeat() && !m_keysHeldBefore.contains(event->nativeScanCode()))
        m_keysPressedHere.insert(event->key());
    TForm::keyPressEvent(event);
}

// The controls leave Escape to the window, so whichever of them has the focus the window sees
// it. Escape held down in another window when this one appeared is released here without having
// been pressed here: it must not close a notification the user has not seen.
void TNotificationWindow::keyReleaseEvent(QKeyEvent *event)
{
    if (event->isAutoRepeat() || heldSinceBefore(event->nativeScanCode()) ||
        m_keysPressedHere.erase(event->key()) == 0 || event->key() != Qt::Key_Escape) {
        TForm::keyReleaseEvent(event);
        return;
    }
    CancelButtonClick(this);
}

// Enter held down in another window when this one appeared repeats here and is released here:
// it must not press a button of a notification the user has not seen.
bool TNotificationWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        if (m_keysHeldBefore.contains(static_cast<QKeyEvent *>(event)->nativeScanCode()))
            return true;
    } else if (event->type() == QEvent::KeyRelease) {
        if (heldSinceBefore(static_cast<QKeyEvent *>(event)->nativeScanCode()))
            return true;
    }
    return TForm::eventFilter(watched, event);
}

// Qt does not mark every repeat of a held key as one: a key held since before the window
// appeared stays so until the keyboard itself has let it go.
bool TNotificationWindow::heldSinceBefore(std::uint32_t keyCode)
{
    if (!m_keysHeldBefore.contains(keyCode))
        return false;
    const std::vector<std::uint32_t> held = TWindowManager::HeldKeyCodes();
    if (std::find(held.begin(), held.end(), keyCode) == held.end())
        m_keysHeldBefore.erase(keyCode);
    return true;
}
