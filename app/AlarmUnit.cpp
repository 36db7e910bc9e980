/*
 * Builds and runs the window of one ringing alarm. The constructor lays out the controls with the
 * path panel, countdown panel and Execute button hidden and the timer stopped; ShowAlarm reveals
 * and starts them when there is a path. AlarmTimerTimer is the one place that opens the path,
 * reached by the timer's ticks and by Execute, and m_secondsLeft tells it whether to count or
 * open. Close and a successful Snooze both end in closeEvent, which stops the timer and schedules
 * the window's deletion, so the window must be created with new.
 */
#include "AlarmUnit.h"

#include "Application.h"
#include "FormParts.h"
#include "Label.h"
#include "Memo.h"
#include "Qor_AlarmButton.h"
#include "Qor_Button.h"
#include "Qor_FormStyler.h"
#include "Qor_Panel.h"
#include "ShellOpen.h"
#include "Timer.h"
#include "WindowColors.h"

#include <QKeyEvent>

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
    // The font is edited as a copy, so the change takes effect only through SetFont.
    TFont font = button->InfoStyle().Font();
    font.Bold = true;
    button->InfoStyle().SetFont(font);
    button->SetButtonType(btCommon);
    button->SetSpecSize(12);
    return button;
}

} // namespace

TAlarmForm::TAlarmForm(QWidget *owner) : TForm(owner)
{
    TFormParts::SetupForm(*this, "AlarmForm", 464, 294, NotificationFace);
    SetStayOnTop(true);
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
    TFormParts::SetBackground(*ExecuteMemo, NotificationFace);

    createButtons();
    FormStyler = TFormParts::CreateFormStyler(*this, NotificationFace, NotificationBorder);

    AlarmTimer = new TTimer(this);
    // The timer stays off until ShowAlarm finds a path; a window without one never counts.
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
                              {ApplyButton, "ApplyButton"},
                              {SnoozeButton, "SnoozeButton"},
                              {WarningPanel, "WarningPanel"},
                              {FormStyler, "FormStyler"},
                              {AlarmTimer, "AlarmTimer"}});
    FinishLoading();
}

void TAlarmForm::createButtons()
{
    CancelButton = createButton(this, "Close", {170, 253, 121, 32});
    CancelButton->SetModalResult(mrCancel);
    CancelButton->setFocusPolicy(Qt::TabFocus);
    CancelButton->OnClick = [this](TObject *sender) { CancelButtonClick(sender); };
    // Enter on this button is handled through eventFilter, which sees its key releases before the
    // button does.
    CancelButton->installEventFilter(this);

    ApplyButton = createButton(this, "Execute", {328, 206, 130, 32});
    ApplyButton->hide();
    ApplyButton->SetModalResult(mrOk);
    ApplyButton->OnClick = [this](TObject *sender) { ApplyButtonClick(sender); };

    // In the free space left of Close, clear of the panels in every state of the window.
    SnoozeButton = createButton(this, "Snooze 5 min", {8, 253, 121, 32});
    SnoozeButton->OnClick = [this](TObject *sender) { SnoozeButtonClick(sender); };

    WarningPanel = new TQor_Panel(this);
    WarningPanel->setGeometry(8, 208, 306, 30);
    WarningPanel->hide();
    TFormParts::SetupPanelCaption(*WarningPanel, "Qor Panel", -11, false);
    WarningPanel->SetMoveForm(false);
    WarningPanel->ClientStyle().Apply(panelStyle());
}

// A notification window is the largest thing the program frees while it runs: its memory goes
// back to the system once the window is gone.
TAlarmForm::~TAlarmForm()
{
    TApplication::ReleaseFreedMemory();
}

void TAlarmForm::ShowAlarm(const TAlarm &alarm)
{
    m_alarm = alarm;
    MessageMemo->SetText(alarm.Text);
    ExecuteMemo->SetText(alarm.Execute);
    if (!ExecuteMemo->Text().empty()) {
        ExecutePanel->show();
        // The first step runs by hand, so the panel already holds its text when shown: 10 becomes
        // 9 at once and the timer carries on from there.
        AlarmTimerTimer(AlarmTimer);
        WarningPanel->show();
        ApplyButton->show();
        AlarmTimer->SetEnabled(true);
    } else {
        // With no path the message takes over the hidden path panel's space: from top 42 a height
        // of 200 ends at 242, above the buttons at 253.
        MessagePanel->resize(MessagePanel->width(), 200);
    }
    show();
}

void TAlarmForm::AlarmTimerTimer(TObject *)
{
    // Starting from the 9 that ShowAlarm puts up, the text reaches 0 on the ninth tick and the
    // path is opened on the tenth, about ten seconds after the window appears.
    if (m_secondsLeft > 0) {
        --m_secondsLeft;
        WarningPanel->InfoStyle().SetText("Program will start automatical after " +
                                          std::to_string(m_secondsLeft) + " sec.");
    } else if (m_secondsLeft == 0) {
        // Whether the desktop could open it or not, the countdown is over.
        TShellOpen::Open(ExecuteMemo->Text());
        // Stopping the timer is what keeps the opening to a single time, as m_secondsLeft stays 0
        // and another tick would land here again.
        AlarmTimer->SetEnabled(false);
        WarningPanel->hide();
        ApplyButton->hide();
    }
}

void TAlarmForm::ApplyButtonClick(TObject *)
{
    AlarmTimer->SetEnabled(false);
    // Zero sends the shared step straight into its opening branch, whatever was left, so Execute
    // and an expired countdown end alike.
    m_secondsLeft = 0;
    AlarmTimerTimer(AlarmTimer);
}

void TAlarmForm::CancelButtonClick(TObject *)
{
    close();
}

void TAlarmForm::SnoozeButtonClick(TObject *)
{
    // The countdown stops before the handler is asked and is not restarted on a refusal: the path
    // can then still be opened through Execute, if that button is showing.
    AlarmTimer->SetEnabled(false);
    // With no handler set the window simply closes and nothing is put off.
    if (OnSnooze && !OnSnooze(this, m_alarm)) {
        WarningPanel->InfoStyle().SetText("No room for another alarm");
        // The panel may be hidden here, as it is for an alarm without a path or after the path was
        // opened.
        WarningPanel->show();
        return;
    }
    close();
}

// The window goes once the event loop is back, after the button's own event has been handled.
void TAlarmForm::closeEvent(QCloseEvent *event)
{
    // Deletion is only scheduled below, so a timer left running could still tick and open the path
    // of a closed window.
    AlarmTimer->SetEnabled(false);
    TForm::closeEvent(event);
    deleteLater();
}

void TAlarmForm::CancelButtonKeyUp(TObject *Sender, int Key)
{
    if (Key == Qt::Key_Return || Key == Qt::Key_Enter)
        CancelButtonClick(Sender);
}

bool TAlarmForm::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == CancelButton && event->type() == QEvent::KeyRelease)
        CancelButtonKeyUp(CancelButton, static_cast<QKeyEvent *>(event)->key());
    // The key release is passed on rather than swallowed, which works even after closing because
    // the window is deleted only later.
    return TForm::eventFilter(watched, event);
}
