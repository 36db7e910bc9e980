#include "MainUnit.h"

#include "AlarmListFile.h"
#include "AlarmUnit.h"
#include "Application.h"
#include "BudUnit.h"
#include "Clock.h"
#include "DueRule.h"
#include "FormParts.h"
#include "Image.h"
#include "MaskEdit.h"
#include "Memo.h"
#include "Qor_AlarmList.h"
#include "Qor_Button.h"
#include "Qor_FormStyler.h"
#include "Qor_LCDBalon.h"
#include "Qor_Panel.h"
#include "Timer.h"

#include <cstdio>
#include <vector>

TMainForm *MainForm = nullptr;

namespace {

constexpr TColor kClientColor = 15004132;
constexpr TColor kBorderColor = 10407838;

TQor_CanvasStyleValues partStyle(int borderWidth, TQor_Gradient gradient, TQor_Styler styler)
{
    return TFormParts::MirroredStyle(kClientColor, 11852468, kBorderColor, borderWidth, gradient, styler);
}

// Digits of a number with leading zeros to the given width.
std::string padded(int number, int width)
{
    char text[16];
    std::snprintf(text, sizeof text, "%0*d", width, number);
    return text;
}

} // namespace

TMainForm::TMainForm()
{
    TFormParts::SetupForm(*this, "VeskClock", 720, 473, kClientColor);
    auto *layout = new TAlignLayout(this);
    createCaptionPanel(*layout);
    createCopyrightPanel(*layout);
    createAlarmList(*layout);
    FormStyler = TFormParts::CreateFormStyler(*this, kClientColor, kBorderColor);
    QfsFile.SetOverwrite(true);
    LCDBalon = new TQor_LCDBalon(this);
    ControlTimer = new TTimer(this);
    ControlTimer->SetInterval(5000);
    ControlTimer->SetOnTimer([this](TObject *sender) { ControlTimerTimer(sender); });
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
    CloseButton = createButton(btClose, alLeft);
    CloseButton->OnClick = [this](TObject *sender) { CloseButtonClick(sender); };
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
    LoadAlarmList();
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

void TMainForm::AlarmListAlarmAdd(TObject *, int Index)
{
    const TDateTime now = TClock::Now();
    BudForm->TimeEdit->SetText(padded(now.Hour, 2) + ":" + padded(now.Minute, 2));
    BudForm->DateEdit->SetText(padded(now.Day, 2) + "." + padded(now.Month, 2) + "." + padded(now.Year, 4));
    BudForm->MessageMemo->SetText("");
    BudForm->ExecuteMemo->SetText("");
    if (editRow(Index)) {
        TQor_TaskItem &row = AlarmList->TaskList().Items(Index);
        row.SetFullItem(true);
        row.SetInUse(true);
    }
    SaveAlarmList();
}

void TMainForm::AlarmListAlarmEdit(TObject *, int Index)
{
    const TQor_TaskItem &row = AlarmList->TaskList().Items(Index);
    BudForm->TimeEdit->SetText(row.Time());
    BudForm->DateEdit->SetText(row.Date());
    BudForm->MessageMemo->SetText(row.Text());
    BudForm->ExecuteMemo->SetText(row.Execute());
    editRow(Index);
    SaveAlarmList();
}

bool TMainForm::editRow(int Index)
{
    if (BudForm->ShowModal() != mrOk)
        return false;
    TQor_TaskItem &row = AlarmList->TaskList().Items(Index);
    row.SetTime(BudForm->TimeEdit->Text());
    row.SetDate(BudForm->DateEdit->Text());
    row.SetText(BudForm->MessageMemo->Text());
    row.SetExecute(BudForm->ExecuteMemo->Text());
    row.SetRule("-");
    return true;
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
    TQor_TaskList &tasks = AlarmList->TaskList();
    if (tasks.Count() == 0 || (tasks.Count() == 1 && !tasks.Items(0).FullItem()))
        return;
    std::vector<TDueRow> rows;
    for (int index = 0; index < tasks.Count(); ++index) {
        TQor_TaskItem &row = tasks.Items(index);
        rows.push_back({row.FullItem(), row.FirstButton().ButtonType() == btCheck, row.Time(), row.Date()});
    }
    // Firing one alarm switches only that one off, so the rows due now are due throughout.
    for (int index : TDueRule::DueRows(rows, TClock::Now()))
        fireAlarm(index);
}

void TMainForm::fireAlarm(int Index)
{
    TQor_TaskItem &row = AlarmList->TaskList().Items(Index);
    (new TAlarmForm(this))->ShowAlarm(row.Text(), row.Execute());
    row.SetInUse(false);
    row.FirstButton().SetButtonType(btNone);
    SaveAlarmList();
}

// Each record is written into row i after a row has been added: the first full row brings an
// add-row after it and every later pass adds one more, so however many records there are the
// list ends in one add-row.
void TMainForm::LoadAlarmList()
{
    TQor_TaskList &tasks = AlarmList->TaskList();
    tasks.Clear();
    const std::vector<TAlarmRecord> records = TAlarmListFile(QfsFile).Load(TAlarmListFile::DefaultPath());
    for (int index = 0; index < static_cast<int>(records.size()); ++index) {
        tasks.Add();
        const TAlarmRecord &record = records[std::size_t(index)];
        TQor_TaskItem &row = tasks.Items(index);
        row.SetFullItem(true);
        row.SetTime(record.Time);
        row.SetDate(record.Date);
        row.SetText(record.Text);
        row.SetExecute(record.Execute);
        row.SetRule(record.Rule);
        row.SetInUse(record.InUse);
    }
    if (tasks.Count() == 0)
        tasks.Add();
}

void TMainForm::SaveAlarmList()
{
    const TQor_TaskList &tasks = AlarmList->TaskList();
    std::vector<TAlarmRecord> records;
    for (int index = 0; index < tasks.Count(); ++index) {
        const TQor_TaskItem &row = tasks.Items(index);
        if (row.FullItem())
            records.push_back({row.Time(), row.Date(), row.Text(), row.Execute(), row.Rule(), row.InUse()});
    }
    TAlarmListFile(QfsFile).Save(TAlarmListFile::DefaultPath(), records);
}
