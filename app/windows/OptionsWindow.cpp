#include "OptionsWindow.h"

#include "AlarmClock.h"
#include "AlarmEditor.h"
#include "AlarmListFile.h"
#include "AlarmRow.h"
#include "Announcer.h"
#include "AppLog.h"
#include "Application.h"
#include "ClockStrip.h"
#include "FirstRingRule.h"
#include "FormParts.h"
#include "Hint.h"
#include "Image.h"
#include "LockWaitRule.h"
#include "NotificationWindow.h"
#include "Qor_AccessibleText.h"
#include "Qor_AlarmList.h"
#include "Qor_Button.h"
#include "Qor_ClockStripHandle.h"
#include "Qor_FormStyler.h"
#include "Qor_Panel.h"
#include "QuitQuestion.h"
#include "SnoozeRule.h"
#include "Timer.h"
#include "WindowColors.h"

#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QMenu>
#include <QShortcut>
#include <QTimer>

#include <utility>
#include <vector>

namespace {

using namespace WindowColors;

#ifndef VESKCLOCK_CAPTION_VERSION
#error "VESKCLOCK_CAPTION_VERSION names the version the build holds, as the caption shows it"
#endif

constexpr const char *FooterText =
    "VeskClock " VESKCLOCK_CAPTION_VERSION " - Copyright (c) 2026 the VeskClock developers";
// Once the window is used by keys, its footer shows the way to the settings, which have no
// control of their own.
constexpr const char *SettingsKey = "Settings: Ctrl+, - ";

TQor_CanvasStyleValues partStyle(int borderWidth, TQor_Gradient gradient, TQor_Styler styler)
{
    return TFormParts::MirroredStyle(OptionsFace, OptionsShade, OptionsBorder, borderWidth, gradient, styler);
}

} // namespace

TOptionsWindow::TOptionsWindow(TAlarmEditor &editor, std::string listPath)
    : m_editor(editor), m_alarms(QfsFile, std::move(listPath), TLockWaitRule::Patience)
{
    // The editor holds this window alone: a notification that fires while it is open stays
    // usable.
    m_editor.SetModalOver(this);
    TFormParts::SetupForm(*this, "VeskClock", 720, 473, OptionsFace);
    THint::SetName(*this, "VeskClock alarms");
    auto *layout = new TAlignLayout(this);
    createCaptionPanel(*layout);
    createFooterPanel(*layout);
    createAlarmList(*layout);
    FormStyler = TFormParts::CreateFormStyler(*this, OptionsFace, OptionsBorder);
    QfsFile.SetOverwrite(true);
    ClockStrip = new TQor_ClockStripHandle(this);
    DueCheckTimer = new TTimer(this);
    DueCheckTimer->SetInterval(5000);
    DueCheckTimer->SetOnTimer([this](TObject *sender) { DueCheckTimerTimer(sender); });
    m_scheduler.OnAlarmRang = [this](const TAlarm &rung, const TAlarmMoment &now) {
        openNotification(rung, now);
    };
    m_scheduler.OnChecked = [this](bool alarmsChanged) {
        alarmsChanged ? showAlarms() : showFooter();
        prepareForNextAlarm();
    };
    TFormParts::NameControls({{CaptionPanel, "CaptionPanel"},
                              {HideButton, "HideButton"},
                              {CloseButton, "CloseButton"},
                              {FooterPanel, "FooterPanel"},
                              {AlarmList, "AlarmList"},
                              {ArrowImage, "ArrowImage"},
                              {FormStyler, "FormStyler"},
                              {ClockStrip, "LCDBalon"},
                              {DueCheckTimer, "DueCheckTimer"}});
    // Qt asks for the data of a session that ends before it closes the windows.
    if (auto *application = qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        connect(application, &QGuiApplication::commitDataRequest, this, [this] { m_sessionEnds = true; });
    FinishLoading();
    FormCreate(this);
}

void TOptionsWindow::createCaptionPanel(TAlignLayout &layout)
{
    CaptionPanel =
        TFormParts::CreateCaptionPanel(layout, this, "VeskClock " VESKCLOCK_CAPTION_VERSION " - Options",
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

void TOptionsWindow::createFooterPanel(TAlignLayout &layout)
{
    FooterPanel = new TQor_Panel(this);
    FooterPanel->resize(FooterPanel->width(), 27);
    TFormParts::SetupPanelCaption(*FooterPanel, FooterText, -11, true);
    TFont font = FooterPanel->InfoStyle().Font();
    font.Color = clBlack;
    FooterPanel->InfoStyle().SetFont(font);
    FooterPanel->SetTurboMode(true);
    TQor_AccessibleText::SetRole(*FooterPanel, QAccessible::StaticText);
    FooterPanel->SetMoveForm(false);
    TQor_CanvasStyleValues style = partStyle(1, gVistaVertical, sCustom);
    style.BorderStyle.Bottom = style.BorderStyle.Left = style.BorderStyle.Right = false;
    style.Rounded = false;
    FooterPanel->ClientStyle().Apply(style);
    FooterPanel->OnClick = [this](TObject *sender) { FooterPanelClick(sender); };
    layout.Add(FooterPanel, alBottom, TMargins{5, 0, 6, 6});
}

void TOptionsWindow::createAlarmList(TAlignLayout &layout)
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
    AlarmList->OnAlarmAdd = [this](TObject *sender) { AlarmListAlarmAdd(sender); };
    AlarmList->OnAlarmEdit = [this](TObject *sender, std::uint32_t id) { AlarmListAlarmEdit(sender, id); };
    AlarmList->OnAlarmState = [this](TObject *sender, std::uint32_t id) { AlarmListAlarmState(sender, id); };
    AlarmList->OnAlarmDelete = [this](TObject *sender, std::uint32_t id) {
        AlarmListAlarmDelete(sender, id);
    };
    layout.Add(AlarmList, alClient, TMargins{10, 7, 11, 10});
    auto *undo = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z), this);
    undo->setContext(Qt::WindowShortcut);
    connect(undo, &QShortcut::activated, this, [this] { RestoreDeleted(); });
    auto *settings = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_Comma), this);
    settings->setContext(Qt::WindowShortcut);
    connect(settings, &QShortcut::activated, this, [this] { askForSettings(); });

    ArrowImage = new TImage(AlarmList);
    ArrowImage->hide();
    TBitmap arrow;
    TQor_ClockStripHandle::DrawArrow(arrow);
    ArrowImage->SetPicture(arrow);
}

void TOptionsWindow::FormCreate(TObject *)
{
    ClockStrip->CreateStrip(ArrowImage->Picture());
    ClockStrip->Strip()->OnArrowClick = [this](TObject *sender) { ClockStripArrowClick(sender); };
    m_announcer = new TAnnouncer(*ClockStrip->Strip());
    LoadAlarmList();
}

void TOptionsWindow::ClockStripArrowClick(TObject *)
{
    show();
    raise();
    activateWindow();
}

// Hidden is all the window needs to be: it has no taskbar entry to take away, and minimising
// it here would show it again as an icon.
void TOptionsWindow::HideButtonClick(TObject *)
{
    hide();
    if (TApplication *application = TApplication::Instance())
        application->ShowMainForm = false;
}

void TOptionsWindow::CloseButtonClick(TObject *)
{
    close();
}

// The window starts to show its focus cues (TQor_CustomControl::ShowFocusCues): the footer
// follows.
bool TOptionsWindow::event(QEvent *event)
{
    if (event->type() == QEvent::DynamicPropertyChange && FooterPanel)
        showFooter();
    return TForm::event(event);
}

void TOptionsWindow::closeEvent(QCloseEvent *event)
{
    if (!m_sessionEnds && !userMayQuit()) {
        event->ignore();
        return;
    }
    TForm::closeEvent(event);
}

// Unsaved changes are asked about before the alarms that are on: that question offers to keep
// running too. A save again that succeeds quits; one that fails asks again, with its reason.
bool TOptionsWindow::userMayQuit()
{
    while (const std::optional<TQuitQuestion::TSubject> subject = TQuitQuestion::SubjectOf(m_alarms)) {
        if (!m_quitQuestion)
            m_quitQuestion = new TQuitQuestion(*this);
        switch (m_quitQuestion->Ask(*subject, m_alarms.Failure())) {
        case TQuitQuestion::TAnswer::Quit:
            return true;
        case TQuitQuestion::TAnswer::KeepRunning:
            return false;
        case TQuitQuestion::TAnswer::SaveAgain:
            SaveAlarmList();
            if (!m_alarms.Unsaved())
                return true;
            break;
        }
    }
    return true;
}

// The settings are reached without a control of their own: the window's controls stay where
// they are. The menu opens with its first item highlighted, for Enter to choose it.
void TOptionsWindow::contextMenuEvent(QContextMenuEvent *event)
{
    QMenu menu(this);
    QAction *settings = menu.addAction("Settings...");
    settings->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Comma));
    connect(settings, &QAction::triggered, this, [this] { askForSettings(); });
    // Qt highlights an item only under the pointer: the first is highlighted once the menu shows.
    QTimer::singleShot(0, &menu, [&menu, settings] { menu.setActiveAction(settings); });
    menu.exec(event->globalPos());
}

void TOptionsWindow::askForSettings()
{
    if (OnSettingsAsked)
        OnSettingsAsked();
}

void TOptionsWindow::FooterPanelClick(TObject *)
{
    if (!FooterPanel->PressReaction())
        return;
    m_takenIn = m_alarms.TakeInSetAside();
    m_scheduler.ListChanged();
    showAlarms();
}

void TOptionsWindow::AlarmListAlarmAdd(TObject *)
{
    const TAlarmMoment now = TAlarmClock::Now();
    m_takenIn = {};
    m_editorAdds = true;
    std::optional<TAlarm> added = editAlarm({.Schedule = TAlarmSchedule::At(now, "-")});
    m_editorAdds = false;
    if (added) {
        added->InUse = true;
        m_alarms.Add(*added);
    } else {
        m_alarms.Save();
    }
    m_scheduler.ListChanged();
    showAlarms();
}

// Opened while keys are used here (Insert, or Space on a row's button), the editor shows its
// focus frame at once.
std::optional<TAlarm> TOptionsWindow::editAlarm(const TAlarm &alarm)
{
    if (TQor_CustomControl::FocusCuesShown(*this))
        TQor_CustomControl::ShowFocusCues(m_editor);
    return m_editor.Edit(alarm);
}

// The due check runs on while the editor is open and may switch this alarm off meanwhile;
// the edit keeps that. The editor gets a copy: the list may be read again while it is open.
void TOptionsWindow::AlarmListAlarmEdit(TObject *, std::uint32_t Id)
{
    const TAlarm *shown = m_alarms.Find(Id);
    if (!shown)
        return;
    const TAlarm alarm = *shown;
    m_takenIn = {};
    if (std::optional<TAlarm> edited = editAlarm(alarm)) {
        m_alarms.Edit(alarm, *edited);
        m_scheduler.ListChanged(edited->Id);
    } else {
        m_alarms.Save();
        m_scheduler.ListChanged();
    }
    showAlarms();
}

// The row shows the alarm as the list holds it, so the click switches it from that state. A
// repeating alarm switched back on rings when its rule next says, not late for the days it was off.
void TOptionsWindow::AlarmListAlarmState(TObject *, std::uint32_t Id)
{
    const TAlarm *alarm = m_alarms.Find(Id);
    if (!alarm)
        return;
    m_takenIn = {};
    if (alarm->InUse) {
        m_alarms.SetInUse(Id, false);
    } else {
        // A copy: the edit may read the list again.
        const TAlarm off = *alarm;
        TAlarm on = off;
        on.InUse = true;
        m_alarms.Edit(off, TFirstRingRule::From(on, TAlarmClock::Now()));
    }
    m_scheduler.ListChanged(Id);
    showAlarms();
}

// The row goes with the alarm when the rows are shown again. Ctrl+Z brings the alarm back as it
// was deleted, with what another program changed in it before: never as this window last showed
// it.
void TOptionsWindow::AlarmListAlarmDelete(TObject *, std::uint32_t Id)
{
    const TAlarm *alarm = m_alarms.Find(Id);
    if (!alarm)
        return;
    TAlarm deleted;
    m_takenIn = {};
    if (TAlarmStore::IsMade(m_alarms.Remove(Id, &deleted))) {
        m_deleted.push_back(deleted);
        Announce("Deleted " + alarmWords(deleted) + "; Ctrl+Z brings it back");
    }
    m_scheduler.ListChanged();
    showAlarms();
}

// The alarm comes back as an add does, with a new id, so that another program's list, which may
// have changed meanwhile, takes it as a new alarm.
void TOptionsWindow::RestoreDeleted()
{
    if (m_deleted.empty())
        return;
    m_takenIn = {};
    if (TAlarmStore::IsMade(m_alarms.Add(m_deleted.back()))) {
        Announce("Brought back " + alarmWords(m_deleted.back()));
        m_deleted.pop_back();
    }
    m_scheduler.ListChanged();
    showAlarms();
}

// What the rows say of the time until each alarm keeps up while the window shows.
void TOptionsWindow::DueCheckTimerTimer(TObject *)
{
    m_scheduler.Check();
    if (isVisible() && !m_editor.IsModal())
        showRows();
}

void TOptionsWindow::openNotification(const TAlarm &alarm, const TAlarmMoment &now)
{
    auto *window = new TNotificationWindow(this);
    window->OnSnooze = [this](TObject *sender, const TAlarm &rung, int minutes) {
        return NotificationSnooze(sender, rung, minutes);
    };
    if (OnAlarmShow)
        OnAlarmShow(*window);
    // It comes up by itself with the focus on Close, for Enter, Space or Escape to answer.
    TQor_CustomControl::ShowFocusCues(*window);
    window->ShowAlarm(alarm, now);
}

// While the editor adds an alarm, its place is promised: a snoozed alarm that needs a new place
// must leave room for it. A snooze that could not be saved is put off all the same, kept unsaved
// like any other change, and the footer says so.
bool TOptionsWindow::NotificationSnooze(TObject *, const TAlarm &Alarm, int Minutes)
{
    const TAlarmStore::TOutcome outcome = m_scheduler.Snooze(Alarm, Minutes, m_editorAdds ? 1 : 0);
    showAlarms();
    if (!TAlarmStore::IsMade(outcome))
        return false;
    Announce("Snoozed until " + TSnoozeRule::Snoozed(Alarm, TAlarmClock::Now(), Minutes).Schedule.Time());
    return true;
}

void TOptionsWindow::Announce(const std::string &words)
{
    if (m_announcer)
        m_announcer->Say(words);
}

// An alarm as a screen reader hears it in an outcome: its time and its message's first line.
std::string TOptionsWindow::alarmWords(const TAlarm &alarm)
{
    const std::string firstLine = alarm.Text.substr(0, alarm.Text.find_first_of("\r\n"));
    return firstLine.empty() ? alarm.Schedule.Time() : alarm.Schedule.Time() + " " + firstLine;
}

// A notification lays out text, which needs Qt's font database; fontconfig fills it at its first
// use, for a second or more when its cache is cold. The start leaves it alone (the strip draws no
// text), so it is filled once an alarm is due within a minute, and the notification shows on its
// minute.
void TOptionsWindow::prepareForNextAlarm()
{
    if (m_fontsReady || !m_scheduler.DueWithin(std::chrono::minutes(1)))
        return;
    QFontDatabase::families();
    m_fontsReady = true;
}

void TOptionsWindow::LoadAlarmList()
{
    m_alarms.Read();
    if (!m_alarms.SetAside().empty())
        qCWarning(lcStorage,
                  "unsaved alarms of an earlier run are kept in %s; click the footer of the options "
                  "window to take them in",
                  m_alarms.SetAside().c_str());
    m_scheduler.ListChanged();
    showAlarms();
    prepareForNextAlarm();
}

void TOptionsWindow::SaveAlarmList()
{
    m_alarms.Save();
    m_scheduler.ListChanged();
    showAlarms();
}

// The rows follow the list, an add-row after them while it has room; only the rows that differ
// change, so a click's own row stays as it is, and the add-row a new alarm came through becomes
// its row. While the editor is open its window holds this one, whose rows wait until it closes:
// the row whose button opened it must outlive the editor.
void TOptionsWindow::showAlarms()
{
    showFooter();
    if (OnAlarmsShown)
        OnAlarmsShown();
    if (m_editor.IsModal())
        return;
    showRows();
}

// Each row says how long until its alarm rings; rows that did not change stay as they are.
void TOptionsWindow::showRows()
{
    const TAlarmMoment now = TAlarmClock::Now();
    std::vector<TQor_RowView> rows;
    rows.reserve(m_alarms.Alarms().size());
    for (const TAlarm &alarm : m_alarms.Alarms())
        rows.push_back(TAlarmRow::View(alarm, now));
    AlarmList->ShowRows(rows, m_alarms.HasRoom());
}

// The footer says so while a change is not in the file, offers the changes an earlier run set
// aside and, after they were taken in, says which could not be made, until the next change made
// here; it says why the autostart entry could not be written, when the list was removed or ended
// in a partial record, and what the lock is when no lock file could be had; a full list, whose
// rows leave no place for the add-row's plus, says why there is none, before which it says why an
// alarm would not be heard while one is on; otherwise it shows its own text.
void TOptionsWindow::showFooter()
{
    if (m_alarms.LocksFolder() && !m_saidLocksFolder) {
        m_saidLocksFolder = true;
        qCWarning(lcStorage, "%s.lock cannot be used; the list's folder is locked instead",
                  m_alarms.Path().c_str());
    }
    std::string text = FooterText;
    if (TQor_CustomControl::FocusCuesShown(*this))
        text = SettingsKey + text;
    const bool offersSetAside = !m_alarms.Unsaved() && !m_alarms.SetAside().empty();
    if (m_alarms.Unsaved())
        text = "Alarms not saved: " + m_alarms.Failure();
    else if (offersSetAside)
        text = setAsideText();
    else if (!m_takenIn.NotMade.empty())
        text = notMadeText();
    else if (!m_loginStartProblem.empty())
        text = "Start at login: " + m_loginStartProblem;
    else if (m_alarms.Vanished())
        text = "List removed meanwhile: its alarms were written back";
    else if (!m_alarms.PartialAside().empty())
        text = "Partial record kept aside in alarm.lst.partial";
    else if (m_alarms.LocksFolder())
        text = "alarm.lst.lock cannot be used: the folder is locked instead";
    else if (!m_soundWarning.empty() && m_alarms.AnyOn())
        text = m_soundWarning;
    else if (!m_alarms.HasRoom())
        text = TAlarmStore::NoRoomWords;
    if (text != FooterPanel->InfoStyle().Text()) {
        FooterPanel->InfoStyle().SetText(text);
        // A screen reader following the footer hears a failure as it is said.
        TQor_AccessibleText::TextChanged(*FooterPanel);
    }
    // While it offers them, the footer is a button: Tab reaches it and Enter presses it.
    FooterPanel->SetPressReaction(offersSetAside);
}

void TOptionsWindow::SetSoundWarning(const std::string &warning)
{
    if (warning == m_soundWarning)
        return;
    m_soundWarning = warning;
    showFooter();
}

void TOptionsWindow::showEvent(QShowEvent *event)
{
    TForm::showEvent(event);
    if (OnShown)
        OnShown();
}

std::string TOptionsWindow::setAsideText() const
{
    const std::string &aside = m_alarms.SetAside();
    if (m_takenIn.Outcome == TAlarmStore::TOutcome::Blocked)
        return "Unsaved alarms not taken in: " + m_alarms.Failure();
    if (m_takenIn.Left > 0)
        return "No room for the other unsaved alarms: they stay in " + aside;
    return "Click here to take in the unsaved alarms kept in " + aside;
}

void TOptionsWindow::SetLoginStartProblem(const std::string &problem)
{
    if (problem == m_loginStartProblem)
        return;
    m_loginStartProblem = problem;
    showFooter();
}

std::string TOptionsWindow::notMadeText() const
{
    std::string text = "Unsaved changes not made: ";
    for (std::size_t index = 0; index < m_takenIn.NotMade.size(); ++index)
        text += (index > 0 ? "; " : "") + m_takenIn.NotMade[index];
    return text;
}

void TOptionsWindow::SaveBeforeQuit()
{
    if (!m_alarms.Unsaved())
        return;
    const std::string aside = m_alarms.SetAsideUnsaved();
    if (!m_alarms.Unsaved())
        return;
    if (aside.empty())
        qCWarning(lcStorage, "the last changes to the alarms are lost: %s", m_alarms.Failure().c_str());
    else
        qCWarning(lcStorage, "the changes to the alarms could not be saved (%s); they are kept in %s",
                  m_alarms.Failure().c_str(), aside.c_str());
}
