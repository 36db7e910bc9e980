#include "MainUnit.h"

#include "AlarmFields.h"
#include "AlarmListFile.h"
#include "AlarmRow.h"
#include "AlarmUnit.h"
#include "Application.h"
#include "BudUnit.h"
#include "Clock.h"
#include "DueRule.h"
#include "FormParts.h"
#include "Hint.h"
#include "Image.h"
#include "LCDBalon.h"
#include "Qor_AlarmList.h"
#include "Qor_Button.h"
#include "Qor_FormStyler.h"
#include "Qor_LCDBalon.h"
#include "Qor_Panel.h"
#include "SnoozeRule.h"
#include "Timer.h"
#include "WindowColors.h"

#include <utility>
#include <vector>

namespace {

using namespace WindowColors;

TQor_CanvasStyleValues partStyle(int borderWidth, TQor_Gradient gradient, TQor_Styler styler)
{
    return TFormParts::MirroredStyle(OptionsFace, OptionsShade, OptionsBorder, borderWidth, gradient, styler);
}

TAlarmMoment momentNow()
{
    const TDateTime now = TClock::Now();
    return {now.Year, now.Month, now.Day, now.Hour, now.Minute, now.Second};
}

} // namespace

TMainForm::TMainForm(TBudForm &editor, std::string listPath)
    : m_editor(editor), m_listPath(std::move(listPath))
{
    // The editor holds this window alone: a notification that fires while it is open stays
    // usable.
    m_editor.SetModalOver(this);
    TFormParts::SetupForm(*this, "VeskClock", 720, 473, OptionsFace);
    auto *layout = new TAlignLayout(this);
    createCaptionPanel(*layout);
    createCopyrightPanel(*layout);
    createAlarmList(*layout);
    FormStyler = TFormParts::CreateFormStyler(*this, OptionsFace, OptionsBorder);
    QfsFile.SetOverwrite(true);
    LCDBalon = new TQor_LCDBalon(this);
    ControlTimer = new TTimer(this);
    ControlTimer->SetInterval(5000);
    ControlTimer->SetOnTimer([this](TObject *sender) { ControlTimerTimer(sender); });
    TFormParts::NameControls({{CaptionPanel, "CaptionPanel"},
                              {HideButton, "HideButton"},
                              {CloseButton, "CloseButton"},
                              {CopyrightPanel, "CopyrightPanel"},
                              {AlarmList, "AlarmList"},
                              {Button, "Button"},
                              {FormStyler, "FormStyler"},
                              {LCDBalon, "LCDBalon"},
                              {ControlTimer, "ControlTimer"}});
    FinishLoading();
    FormCreate(this);
}

void TMainForm::createCaptionPanel(TAlignLayout &layout)
{
    CaptionPanel = TFormParts::CreateCaptionPanel(layout, this, "VeskClock v1.02 - Options",
                                                  partStyle(2, gVistaHorizontal, sCustom));
    auto *captionLayout = new TAlignLayout(CaptionPanel);
    const auto createButton = [&](TQor_ButtonType type, TAlign align) {
        auto *button =
            TFormParts::CreateButton(CaptionPanel, {0, 0, 52, 21}, partStyle(1, gVertical, sClientKorrin));
        button->SetButtonType(type);
        button->SetSpecSize(8);
        button->SetModalResult(mrNone);
        captionLayout->Add(button, align, TMargins{4, 4, 5, 4});
        return button;
    };
    HideButton = createButton(btMaximize, alRight);
    HideButton->OnClick = [this](TObject *sender) { HideButtonClick(sender); };
    THint::Set(*HideButton, "Hide");
    TFormParts::ClickOnKeys(*HideButton, {QKeySequence(Qt::Key_Escape)});
    CloseButton = createButton(btClose, alLeft);
    CloseButton->OnClick = [this](TObject *sender) { CloseButtonClick(sender); };
    THint::Set(*CloseButton, "Quit VeskClock");
}

void TMainForm::createCopyrightPanel(TAlignLayout &layout)
{
    CopyrightPanel = new TQor_Panel(this);
    CopyrightPanel->resize(CopyrightPanel->width(), 27);
    TFormParts::SetupPanelCaption(*CopyrightPanel,
                                  "VeskClock v1.02 - Copyright (c) 2026 the VeskClock developers", -11, true);
    TFont font = CopyrightPanel->InfoStyle().Font();
    font.Color = clBlack;
    CopyrightPanel->InfoStyle().SetFont(font);
    CopyrightPanel->SetTurboMode(true);
    CopyrightPanel->SetMoveForm(false);
    TQor_CanvasStyleValues style = partStyle(1, gVistaVertical, sCustom);
    style.BorderStyle.Bottom = style.BorderStyle.Left = style.BorderStyle.Right = false;
    style.Rounded = false;
    CopyrightPanel->ClientStyle().Apply(style);
    layout.Add(CopyrightPanel, alBottom, TMargins{5, 0, 6, 6});
}

void TMainForm::createAlarmList(TAlignLayout &layout)
{
    AlarmList = new TQor_AlarmList(this);
    AlarmList->InfoStyle().SetText("Information text");
    AlarmList->InfoStyle().SetMargin(0);
    AlarmList->InfoStyle().SetPosition(ipCenter);
    AlarmList->SetTurboMode(true);
    AlarmList->SetMouseReaction(false);
    AlarmList->SetPressReaction(false);
    TQor_CanvasStyleValues style = partStyle(1, gNone, sCustom);
    style.Rounded = false;
    style.Ellipse = 1;
    AlarmList->ClientStyle().Apply(style);
    AlarmList->OnAlarmAdd = [this](TObject *sender, int index) { AlarmListAlarmAdd(sender, index); };
    AlarmList->OnAlarmEdit = [this](TObject *sender, int index) { AlarmListAlarmEdit(sender, index); };
    AlarmList->OnAlarmState = [this](TObject *sender, int index) { AlarmListAlarmState(sender, index); };
    AlarmList->OnAlarmDelete = [this](TObject *sender, int index) { AlarmListAlarmDelete(sender, index); };
    layout.Add(AlarmList, alClient, TMargins{10, 7, 11, 10});

    Button = new TImage(AlarmList);
    Button->hide();
    TBitmap arrow;
    TQor_LCDBalon::DrawArrow(arrow);
    Button->SetPicture(arrow);
}

void TMainForm::FormCreate(TObject *)
{
    LCDBalon->CreateBalon(Button->Picture());
    LCDBalon->Balon()->OnArrowClick = [this](TObject *sender) { LCDBalonArrowClick(sender); };
    LoadAlarmList();
}

void TMainForm::LCDBalonArrowClick(TObject *)
{
    show();
    raise();
    activateWindow();
}

// Hidden is all the window needs to be: it has no taskbar entry to take away, and minimising
// it here would show it again as an icon.
void TMainForm::HideButtonClick(TObject *)
{
    hide();
    if (TApplication *application = TApplication::Instance())
        application->ShowMainForm = false;
}

void TMainForm::CloseButtonClick(TObject *)
{
    close();
}

TQor_TaskItem &TMainForm::row(int index)
{
    return AlarmList->TaskList().Items(index);
}

void TMainForm::AlarmListAlarmAdd(TObject *, int Index)
{
    const TAlarmMoment now = momentNow();
    if (std::optional<TAlarm> added =
            m_editor.Edit({.Time = TAlarmFields::TimeText(now), .Date = TAlarmFields::DateText(now)})) {
        added->Rule = "-";
        added->InUse = true;
        TAlarmRow::Put(row(Index), *added);
    }
    SaveAlarmList();
}

// The due check runs on while the editor is open and may switch this alarm off meanwhile;
// the edit keeps that.
void TMainForm::AlarmListAlarmEdit(TObject *, int Index)
{
    if (std::optional<TAlarm> edited = m_editor.Edit(*TAlarmRow::Read(row(Index)))) {
        edited->Rule = "-";
        edited->InUse = row(Index).InUse();
        TAlarmRow::Put(row(Index), *edited);
    }
    SaveAlarmList();
}

void TMainForm::AlarmListAlarmState(TObject *, int)
{
    SaveAlarmList();
}

void TMainForm::AlarmListAlarmDelete(TObject *, int)
{
    SaveAlarmList();
}

void TMainForm::ControlTimerTimer(TObject *)
{
    TQor_TaskList &rows = AlarmList->TaskList();
    if (rows.Count() == 0 || (rows.Count() == 1 && !rows.Items(0).FullItem()))
        return;
    // Firing one alarm switches only that one off, so the alarms due now are due throughout.
    const TAlarmMoment now = momentNow();
    const std::vector<TAlarm> due = TDueRule::DueAlarms(TAlarmRow::ReadAll(rows), now);
    for (const TAlarm &alarm : due)
        fireAlarm(*rows.FindItemID(alarm.Id), alarm, now);
    if (!due.empty() && OnAlarmRing)
        OnAlarmRing(this);
}

void TMainForm::fireAlarm(TQor_TaskItem &row, TAlarm alarm, const TAlarmMoment &now)
{
    auto *window = new TAlarmForm(this);
    window->OnSnooze = [this](TObject *sender, const TAlarm &rung) { return AlarmFormSnooze(sender, rung); };
    window->ShowAlarm(alarm, now);
    alarm.InUse = false;
    TAlarmRow::Put(row, alarm);
    SaveAlarmList();
}

bool TMainForm::AlarmFormSnooze(TObject *, const TAlarm &Alarm)
{
    TQor_TaskItem *target = snoozeRow(Alarm);
    if (!target)
        return false;
    TAlarmRow::Put(*target, TSnoozeRule::Snoozed(Alarm, momentNow()));
    SaveAlarmList();
    return true;
}

// The alarm's own row while it still holds the alarm as it rang (having rung, it is switched
// off), else the add-row; none when the list is full.
TQor_TaskItem *TMainForm::snoozeRow(const TAlarm &rung)
{
    TQor_TaskList &rows = AlarmList->TaskList();
    if (TQor_TaskItem *own = rows.FindItemID(rung.Id)) {
        std::optional<TAlarm> now = TAlarmRow::Read(*own);
        if (now) {
            now->InUse = rung.InUse;
            if (*now == rung)
                return own;
        }
    }
    TQor_TaskItem &last = rows.Items(rows.Count() - 1);
    return last.FullItem() ? nullptr : &last;
}

// Each alarm is put into row i after a row has been added: the first full row brings an
// add-row after it and every later pass adds one more, so however many alarms there are the
// list ends in one add-row.
void TMainForm::LoadAlarmList()
{
    TQor_TaskList &rows = AlarmList->TaskList();
    rows.Clear();
    const std::vector<TAlarm> alarms = TAlarmListFile(QfsFile).Load(m_listPath);
    for (int index = 0; index < static_cast<int>(alarms.size()); ++index) {
        rows.Add();
        TAlarmRow::Put(rows.Items(index), alarms[std::size_t(index)]);
    }
    if (rows.Count() == 0)
        rows.Add();
}

void TMainForm::SaveAlarmList()
{
    TAlarmListFile(QfsFile).Save(m_listPath, TAlarmRow::ReadAll(AlarmList->TaskList()));
}
