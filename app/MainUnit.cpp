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
#include "ListMerge.h"
#include "Qor_AlarmList.h"
#include "Qor_Button.h"
#include "Qor_FormStyler.h"
#include "Qor_LCDBalon.h"
#include "Qor_Panel.h"
#include "SnoozeRule.h"
#include "Timer.h"
#include "WindowColors.h"

#include <mutex>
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

// Whether the row holds the alarm, whatever its id and on/off state (TListMerge::SameAlarm).
bool holds(TQor_TaskItem &row, const TAlarm &alarm)
{
    const std::optional<TAlarm> held = TAlarmRow::Read(row);
    return held && TListMerge::SameAlarm(*held, alarm);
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
    putOffSnoozedWhileEditing();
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
    putOffSnoozedWhileEditing();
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
    // Alarms another program added fire here too once that program has ended.
    if (changedElsewhere() && !m_editor.IsModal())
        LoadAlarmList();
    TQor_TaskList &rows = AlarmList->TaskList();
    if (rows.Count() == 0 || (rows.Count() == 1 && !rows.Items(0).FullItem()))
        return;
    // Firing one alarm switches only that one off, so the alarms due now are due throughout;
    // a firing that read the list again leaves later alarms for the next check.
    const TAlarmMoment now = momentNow();
    for (const TAlarm &alarm : TDueRule::DueAlarms(TAlarmRow::ReadAll(rows), now))
        if (TQor_TaskItem *row = rows.FindItemID(alarm.Id))
            fireAlarm(*row, alarm, now);
}

// Another program over the same file may have fired the alarm a moment ago: under the lock,
// the alarm fires only when the file still holds it switched on, and is switched off in the
// same locked write. Reading the list again gives it new rows, which must wait while the editor
// is open (its caller holds on to its row): the alarm then waits for the check after it closes.
void TMainForm::fireAlarm(TQor_TaskItem &row, TAlarm alarm, const TAlarmMoment &now)
{
    const std::lock_guard lock(m_listLock);
    TQor_TaskItem *firing = &row;
    if (changedElsewhere()) {
        if (m_editor.IsModal())
            return;
        LoadAlarmList();
        firing = rowHolding(alarm);
    }
    if (!firing || !firing->InUse())
        return;
    alarm.Id = firing->ID();
    auto *window = new TAlarmForm(this);
    window->OnSnooze = [this](TObject *sender, const TAlarm &rung, int minutes) {
        return AlarmFormSnooze(sender, rung, minutes);
    };
    if (OnAlarmShow)
        OnAlarmShow(*window);
    window->ShowAlarm(alarm, now);
    alarm.InUse = false;
    TAlarmRow::Put(*firing, alarm);
    SaveAlarmList();
}

// The editor's caller holds on to its row until the editor closes, and a list read again then
// would take that row away: an alarm snoozed meanwhile is put off once the editor has closed.
bool TMainForm::AlarmFormSnooze(TObject *, const TAlarm &Alarm, int Minutes)
{
    const TAlarm snoozed = TSnoozeRule::Snoozed(Alarm, momentNow(), Minutes);
    if (m_editor.IsModal()) {
        if (!roomWhileEditing(Alarm))
            return false;
        m_snoozedWhileEditing.emplace_back(Alarm, snoozed);
        return true;
    }
    const std::lock_guard lock(m_listLock);
    if (!putOff(Alarm, snoozed))
        return false;
    SaveAlarmList();
    return true;
}

bool TMainForm::putOff(const TAlarm &rung, const TAlarm &snoozed)
{
    TQor_TaskItem *target = snoozeRow(rung);
    if (!target)
        return false;
    TAlarmRow::Put(*target, snoozed);
    return true;
}

// Room that the editor cannot take away: the alarm's own row, or an add-row left over even when
// the editor adds an alarm and every alarm snoozed meanwhile needs a row of its own.
bool TMainForm::roomWhileEditing(const TAlarm &rung)
{
    if (rowHolding(rung))
        return true;
    const std::size_t alarms = TAlarmRow::ReadAll(AlarmList->TaskList()).size();
    return alarms + m_snoozedWhileEditing.size() + 2 <= TQor_AlarmList::AddRowLimit;
}

void TMainForm::putOffSnoozedWhileEditing()
{
    for (const auto &[rung, snoozed] : m_snoozedWhileEditing)
        putOff(rung, snoozed);
    m_snoozedWhileEditing.clear();
}

// The alarm's own row while it still holds the alarm as it rang (having rung, it is switched
// off); after the list was read again, when another program saved it, the rows have new ids and
// the first row holding the same alarm is taken; else the add-row; none when the list is full.
TQor_TaskItem *TMainForm::snoozeRow(const TAlarm &rung)
{
    TQor_TaskList &rows = AlarmList->TaskList();
    if (TQor_TaskItem *own = rows.FindItemID(rung.Id); own && holds(*own, rung))
        return own;
    if (TQor_TaskItem *same = rowHolding(rung))
        return same;
    TQor_TaskItem &last = rows.Items(rows.Count() - 1);
    return last.FullItem() ? nullptr : &last;
}

// The stamp is taken before the reading: a file replaced in between is then read again later
// rather than missed.
void TMainForm::LoadAlarmList()
{
    const Qfs_FileSystem::TFileStamp stamp = Qfs_FileSystem::FileStamp(m_listPath);
    showAlarms(TAlarmListFile(QfsFile).Load(m_listPath));
    rememberFile(stamp);
}

// Each alarm is put into row i after a row has been added: the first full row brings an
// add-row after it and every later pass adds one more, so however many alarms there are the
// list ends in one add-row.
void TMainForm::showAlarms(const std::vector<TAlarm> &alarms)
{
    TQor_TaskList &rows = AlarmList->TaskList();
    rows.Clear();
    for (int index = 0; index < static_cast<int>(alarms.size()); ++index) {
        rows.Add();
        TAlarmRow::Put(rows.Items(index), alarms[std::size_t(index)]);
    }
    if (rows.Count() == 0)
        rows.Add();
}

// Alone with its file, the program saves its rows as they are: the same bytes as ever.
void TMainForm::SaveAlarmList()
{
    const std::lock_guard lock(m_listLock);
    TAlarmListFile file(QfsFile);
    if (changedElsewhere())
        showAlarms(TListMerge::Merge(m_fileAlarms, TAlarmRow::ReadAll(AlarmList->TaskList()),
                                     file.Load(m_listPath)));
    file.Save(m_listPath, TAlarmRow::ReadAll(AlarmList->TaskList()));
    rememberFile(Qfs_FileSystem::FileStamp(m_listPath));
}

void TMainForm::rememberFile(const Qfs_FileSystem::TFileStamp &stamp)
{
    m_fileAlarms = TAlarmRow::ReadAll(AlarmList->TaskList());
    m_fileStamp = stamp;
}

// True when another program saved the list since this one last read or wrote it.
bool TMainForm::changedElsewhere() const
{
    return Qfs_FileSystem::FileStamp(m_listPath) != m_fileStamp;
}

// The first row holding the same alarm (TListMerge::SameAlarm), found by its content since the
// rows of a list read again have new ids.
TQor_TaskItem *TMainForm::rowHolding(const TAlarm &alarm)
{
    TQor_TaskList &rows = AlarmList->TaskList();
    for (int index = 0; index < rows.Count(); ++index)
        if (holds(rows.Items(index), alarm))
            return &rows.Items(index);
    return nullptr;
}
