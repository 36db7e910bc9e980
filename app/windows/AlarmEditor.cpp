#include "AlarmEditor.h"

#include "AlarmCheck.h"
#include "AlarmClock.h"
#include "AlarmRecord.h"
#include "Cp1251.h"
#include "Edit.h"
#include "FirstRingRule.h"
#include "FormParts.h"
#include "Hint.h"
#include "Label.h"
#include "MaskEdit.h"
#include "Memo.h"
#include "NextRingText.h"
#include "OpenDialog.h"
#include "ProgramPath.h"
#include "Qor_AccessibleText.h"
#include "Qor_Button.h"
#include "Qor_ColumnPanel.h"
#include "Qor_FormStyler.h"
#include "Qor_Panel.h"
#include "RepeatRule.h"
#include "WindowColors.h"

#include <QKeyEvent>

namespace {

using namespace WindowColors;

TQor_CanvasStyleValues partStyle(int borderWidth, TQor_Gradient gradient)
{
    return TFormParts::MirroredStyle(EditorFace, EditorShade, EditorBorder, borderWidth, gradient, sCustom);
}

TMaskEdit *createMaskEdit(TQor_ColumnPanel &panel, std::string_view mask, const QRect &geometry)
{
    auto *edit = new TMaskEdit(mask, &panel);
    edit->setGeometry(geometry);
    edit->setFrame(false);
    TFont font;
    font.Height = -16;
    edit->setFont(font.ToQFont());
    return edit;
}

} // namespace

TAlarmEditor::TAlarmEditor()
{
    TFormParts::SetupForm(*this, "BudForm", 464, 339, EditorFace);
    THint::SetName(*this, "Alarm settings");
    // Shown only modally, over the options window (Edit).
    SetAccessibleRole(QAccessible::Dialog);
}

// The window is made at the start, its controls only at its first showing: their text boxes
// load the font system, which would otherwise hold back the clock strip's first appearance and
// stay in memory for a program whose editor is never opened. Qt asks every new widget to be
// polished as soon as the event loop runs; the editor lets that request go.
bool TAlarmEditor::event(QEvent *event)
{
    if (event->type() == QEvent::PolishRequest)
        return true;
    if (event->type() == QEvent::Polish)
        createControls();
    return TForm::event(event);
}

void TAlarmEditor::createControls()
{
    auto *layout = new TAlignLayout(this);
    CaptionPanel =
        TFormParts::CreateCaptionPanel(*layout, this, "Alarm settings", partStyle(2, gVistaHorizontal));
    createFields();
    createButtons();
    FormStyler = TFormParts::CreateFormStyler(*this, EditorFace, EditorBorder);
    TFormParts::NameControls({{CaptionPanel, "CaptionPanel"},
                              {TimePanel, "TimePanel"},
                              {TimeEdit, "TimeEdit"},
                              {DatePanel, "DatePanel"},
                              {DateEdit, "DateEdit"},
                              {RulePanel, "RulePanel"},
                              {RuleEdit, "RuleEdit"},
                              {NextLabel, "NextLabel"},
                              {MessagePanel, "MessagePanel"},
                              {MessageMemo, "MessageMemo"},
                              {ExecutePanel, "ExecutePanel"},
                              {SelectLabel, "SelectLabel"},
                              {ExecuteMemo, "ExecuteMemo"},
                              {SelectButton, "SelectButton"},
                              {CancelButton, "CancelButton"},
                              {SaveButton, "SaveButton"},
                              {WarningPanel, "WarningPanel"},
                              {OpenDialog, "OpenDialog"},
                              {FormStyler, "FormStyler"}});
    FinishLoading();
}

// Created in their tab order: time, date, rule, message, program path.
void TAlarmEditor::createFields()
{
    TimePanel = TFormParts::CreateColumnPanel(this, "Time", 60, {8, 42, 169, 39}, partStyle(1, gNone));
    TimeEdit = createMaskEdit(*TimePanel, "!90:00;1;_", {71, 11, 44, 21});
    TFormParts::SetBackground(*TimeEdit, TimePanel->ClientStyle().Color());
    TimeEdit->SetText("  :  ");
    TimeEdit->OnChange = [this](TObject *sender) { TimeEditChange(sender); };

    DatePanel = TFormParts::CreateColumnPanel(this, "Date", 60, {8, 87, 169, 39}, partStyle(1, gNone));
    DateEdit = createMaskEdit(*DatePanel, "!99/99/0000;1;_", {71, 9, 84, 21});
    DateEdit->SetText("  .  .    ");
    DateEdit->OnChange = [this](TObject *sender) { DateEditChange(sender); };

    // A masked field that is left with places still open keeps the focus and says so here.
    for (TMaskEdit *edit : {TimeEdit, DateEdit})
        edit->OnValidateError = [this, edit](TObject *) { showWarning("Invalid input value", *edit); };

    RulePanel = TFormParts::CreateColumnPanel(this, "Rule", 60, {183, 42, 275, 84}, partStyle(1, gNone));
    // The list file keeps 255 characters of a rule.
    RuleEdit =
        TFormParts::CreateColumnEdit(*RulePanel, {71, 14, 196, 21}, int(TAlarmRecord::MaxStringLength));
    // A white box, as the message and path have, and the kinds of rule it takes when the
    // pointer rests on it; its name comes with the other fields' (nameFields).
    THint::Set(*RuleEdit, TRepeatRule::Examples);
    RuleEdit->SetText("-");
    RuleEdit->OnChange = [this](TObject *sender) { RuleEditChange(sender); };
    NextLabel = TFormParts::CreateColumnLabel(*RulePanel, {71, 50, 196, 18});

    MessagePanel = TFormParts::CreateColumnPanel(this, "Message", 80, {8, 132, 450, 77}, partStyle(1, gNone));
    MessageMemo = TFormParts::CreateColumnMemo(*MessagePanel, int(TAlarmRecord::MaxStringLength));

    ExecutePanel = TFormParts::CreateColumnPanel(this, " ", 80, {8, 215, 450, 77}, partStyle(1, gNone));
    SelectLabel = TFormParts::CreateSelectLabel(*ExecutePanel, TMargins{5, 10, 373, 35});
    // The list file keeps 255 characters of a path; a longer one would be stored cut short.
    ExecuteMemo = TFormParts::CreateColumnMemo(*ExecutePanel, int(TAlarmRecord::MaxStringLength));
    ExecuteMemo->OnChange = [this](TObject *sender) { ExecuteMemoChange(sender); };
    // A character the list cannot store is refused where it was typed, with a word why.
    const auto refusedIn = [this](QWidget &field) -> TNotifyEvent {
        return [this, &field](TObject *) { showWarning("Refused: Windows-1251 characters only", field); };
    };
    RuleEdit->OnRefuse = refusedIn(*RuleEdit);
    MessageMemo->OnRefuse = refusedIn(*MessageMemo);
    ExecuteMemo->OnRefuse = refusedIn(*ExecuteMemo);
    nameFields();
}

// The panels' captions stand beside the fields, not in them: a screen reader gets the names here.
void TAlarmEditor::nameFields()
{
    THint::SetName(*TimeEdit, "Time");
    THint::SetName(*DateEdit, "Date");
    THint::SetName(*RuleEdit, "Rule");
    THint::SetName(*MessageMemo, "Message");
    THint::SetName(*ExecuteMemo, "Program or document");
}

void TAlarmEditor::createButtons()
{
    SelectButton = TFormParts::CreateButton(ExecutePanel, {8, 43, 65, 25}, partStyle(1, gNone));
    SelectButton->InfoStyle().SetText("Select ...");
    SelectButton->SetButtonType(btCommon);
    SelectButton->SetSpecSize(8);
    SelectButton->SetModalResult(mrNone);
    SelectButton->OnClick = [this](TObject *sender) { SelectButtonClick(sender); };
    THint::Set(*SelectButton, "Choose a program or document");
    // The name holds the word the button shows, so that a user who says what is seen reaches it.
    THint::SetName(*SelectButton, "Select a program or document");

    CancelButton = TFormParts::CreateButton(this, {372, 299, 82, 32}, partStyle(1, gVertical));
    CancelButton->SetButtonType(btClose);
    CancelButton->SetSpecSize(12);
    CancelButton->SetModalResult(mrCancel);
    CancelButton->OnClick = [this](TObject *sender) { CancelButtonClick(sender); };
    THint::Set(*CancelButton, "Cancel");
    TFormParts::ClickOnKeys(*CancelButton, {QKeySequence(Qt::Key_Escape)});

    SaveButton = TFormParts::CreateButton(this, {280, 299, 83, 32}, partStyle(1, gVertical));
    SaveButton->SetButtonType(btCheck);
    SaveButton->SetSpecSize(12);
    // The click decides itself whether the input ends the dialog (SaveButtonClick).
    SaveButton->SetModalResult(mrNone);
    SaveButton->OnClick = [this](TObject *sender) { SaveButtonClick(sender); };
    THint::Set(*SaveButton, "Save alarm");
    TFormParts::ClickOnKeys(
        *SaveButton, {QKeySequence(Qt::CTRL | Qt::Key_Return), QKeySequence(Qt::CTRL | Qt::Key_Enter)});
    // Tab goes left to right along the bottom: the check mark before the cross.
    setTabOrder(SaveButton, CancelButton);

    WarningPanel = new TQor_Panel(this);
    WarningPanel->setGeometry(8, 299, 232, 32);
    TFormParts::SetupPanelCaption(*WarningPanel, "Qor Panel", -11, true);
    WarningPanel->SetMoveForm(false);
    WarningPanel->ClientStyle().Apply(partStyle(1, gNone));
    TQor_AccessibleText::SetRole(*WarningPanel, QAccessible::Notification);

    OpenDialog = new TOpenDialog(this);
    OpenDialog->Filter = TCp1251::FromUnicodeLossy(QStringLiteral("Все файлы|*.*"));
}

// Filling the time, date and rule names the next ring once, for all three.
std::optional<TAlarm> TAlarmEditor::Edit(const TAlarm &alarm)
{
    ensurePolished();
    m_alarm = alarm;
    m_filling = true;
    TimeEdit->SetText(alarm.Schedule.WallTime());
    DateEdit->SetText(alarm.Schedule.Date());
    RuleEdit->SetText(alarm.Schedule.Rule());
    m_filling = false;
    showNextRing();
    MessageMemo->SetText(alarm.Text);
    ExecuteMemo->SetText(alarm.Execute);
    // Digits typed at once go to the time, wherever the focus was when the editor last closed.
    TimeEdit->setFocus();
    if (ShowModal() != mrOk)
        return std::nullopt;
    return m_alarm;
}

TAlarm TAlarmEditor::entered(const TAlarm &alarm) const
{
    TAlarm edited = alarm;
    const TAlarmSchedule &given = alarm.Schedule;
    if (TimeEdit->Text() != given.WallTime() || DateEdit->Text() != given.Date() ||
        RuleEdit->Text() != given.Rule())
        edited.Schedule =
            TAlarmSchedule::Typed(TimeEdit->Text(), DateEdit->Text(), RuleEdit->Text(), TAlarmClock::Now());
    edited.Text = MessageMemo->Text();
    edited.Execute = ExecuteMemo->Text();
    return edited;
}

// The input is checked before the dialog is given a result: only accepted input ends it.
void TAlarmEditor::SaveButtonClick(TObject *)
{
    const TAlarm edited = entered(m_alarm);
    if (const std::optional<TAlarmCheck::TRefusal> refusal =
            TAlarmCheck::Refusal(edited, TProgramPath::Exists)) {
        showWarning(refusal->Warning, fieldOf(refusal->Field));
        return;
    }
    m_alarm = TFirstRingRule::From(edited, TAlarmClock::Now());
    SetModalResult(mrOk);
}

void TAlarmEditor::showWarning(const std::string &warning, QWidget &field)
{
    m_warning.Show(*WarningPanel, warning, &field);
}

void TAlarmEditor::hideWarning()
{
    m_warning.Hide(*WarningPanel);
}

QWidget &TAlarmEditor::fieldOf(TAlarmCheck::TField field) const
{
    switch (field) {
    case TAlarmCheck::TField::Time:
        return *TimeEdit;
    case TAlarmCheck::TField::Date:
        return *DateEdit;
    case TAlarmCheck::TField::Rule:
        return *RuleEdit;
    case TAlarmCheck::TField::Path:
        break;
    }
    return *ExecuteMemo;
}

// A rule the editor cannot read names no next ring: the confirmation will say what it takes. A
// time, date and rule left alone name the alarm's own pass of a time that happens twice.
void TAlarmEditor::showNextRing()
{
    if (m_filling)
        return;
    NextLabel->SetCaption(TNextRingText::Of(entered(m_alarm), TAlarmClock::Now()));
}

void TAlarmEditor::CancelButtonClick(TObject *)
{
    close();
}

void TAlarmEditor::SelectButtonClick(TObject *)
{
    if (OpenDialog->Execute())
        ExecuteMemo->SetText(OpenDialog->FileName);
}

void TAlarmEditor::TimeEditChange(TObject *)
{
    hideWarning();
    showNextRing();
}

void TAlarmEditor::DateEditChange(TObject *)
{
    hideWarning();
    showNextRing();
}

void TAlarmEditor::RuleEditChange(TObject *)
{
    hideWarning();
    showNextRing();
}

void TAlarmEditor::ExecuteMemoChange(TObject *)
{
    hideWarning();
}

void TAlarmEditor::keyPressEvent(QKeyEvent *event)
{
    if (event->key() != Qt::Key_Return && event->key() != Qt::Key_Enter) {
        TForm::keyPressEvent(event);
        return;
    }
    focusNextPrevChild(true);
    event->accept();
}
