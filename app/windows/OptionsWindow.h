#pragma once

#include "Alarm.h"
#include "AlarmMoment.h"
#include "AlarmScheduler.h"
#include "AlarmStore.h"
#include "Form.h"
#include "Qfs_File.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

class TNotificationWindow;
class TAlignLayout;
class TAnnouncer;
class TAlarmEditor;
class TImage;
class TQor_AlarmList;
class TQor_Button;
class TQor_FormStyler;
class TQor_ClockStripHandle;
class TQor_Panel;
class TQuitQuestion;
class TTimer;

// The options window, the program's main window: created hidden at start, it puts the clock
// strip on the desktop, shows the alarm list (TAlarmStore, which saves every change) in its rows
// and has the scheduler (TAlarmScheduler) check every five seconds for alarms that are due, and
// shows the alarms it fires. Closing it ends the program; the user's own close (its cross, Alt+F4,
// the window manager's close) asks first while an alarm is on or a change is not saved
// (TQuitQuestion).
// The list file may be shared with other programs (the same user on a second display, the
// command line): the check reads it again when another program saved it, and each alarm fires
// once in all.
class TOptionsWindow : public TForm
{
    Q_OBJECT
public:
    // The editor opens for every add and edit; listPath is the alarm list file.
    TOptionsWindow(TAlarmEditor &editor, std::string listPath);

    // Shows the clock strip and loads the alarm list.
    void FormCreate(TObject *Sender);
    // The strip's arrow brings the window up in front.
    void ClockStripArrowClick(TObject *Sender);
    // Hides the window; the program runs on with the clock strip.
    void HideButtonClick(TObject *Sender);
    // Ends the program, once the user has answered the question a quit may ask
    // (TQuitQuestion); the list was saved after its last change.
    void CloseButtonClick(TObject *Sender);
    // While the footer offers them, takes in the changes an earlier run set aside
    // (TAlarmStore::TakeInSetAside); the footer then says which could not be made.
    void FooterPanelClick(TObject *Sender);

    // The editor fills the add-row, which becomes an enabled alarm.
    void AlarmListAlarmAdd(TObject *Sender);
    // The editor changes the alarm of that id; enabled or disabled, it stays so.
    void AlarmListAlarmEdit(TObject *Sender, std::uint32_t Id);
    // The alarm of that id is switched to the other state.
    void AlarmListAlarmState(TObject *Sender, std::uint32_t Id);
    // The alarm of that id is deleted; Ctrl+Z brings it back (RestoreDeleted) as it was deleted,
    // with what another program changed in it meanwhile.
    void AlarmListAlarmDelete(TObject *Sender, std::uint32_t Id);
    // Adds the alarm deleted last back to the list, at its end, as it was; an earlier one with
    // the next press. While the list is full it stays deleted and the footer says why.
    void RestoreDeleted();

    // Opens a notification window for every enabled alarm whose moment has come, switches it
    // off and saves the list (TAlarmScheduler::Check). The list is read again first when
    // another program saved it.
    void DueCheckTimerTimer(TObject *Sender);
    // A notification window's Snooze: the alarm that opened it rings again Minutes from now.
    // Its row, when it is still there as it rang, is moved and switched on; otherwise the alarm
    // is added anew. True when the alarm is put off, saved or kept unsaved (TAlarmStore::IsMade).
    // Without room for it (ten alarms, or nine while the editor adds one) nothing changes and the
    // result is false. Minutes is the snooze's length.
    bool NotificationSnooze(TObject *Sender, const TAlarm &Alarm, int Minutes);

    // The rows become the alarms of the list file, followed by one add-row.
    void LoadAlarmList();
    // Saves the alarms. When another program saved the file since this one last read or wrote it,
    // this program's changes are made to its list. A failure keeps the old file, and the change
    // is saved at a later check; the footer says so meanwhile.
    void SaveAlarmList();

    // The alarms this window shows.
    const TAlarmStore &Alarms() const { return m_alarms; }
    // What decides when they are due.
    TAlarmScheduler &Scheduler() { return m_scheduler; }
    // Why the autostart entry (TLoginStart) could not be written or removed, in words for the
    // user, which the footer says as it says the list's failures; empty when it could.
    void SetLoginStartProblem(const std::string &problem);
    // Tells screen readers an outcome the user's action had (TAnnouncer); Windows-1251 words.
    void Announce(const std::string &words);
    // At the program's end: changes to the alarms that could not be saved yet are saved, or
    // written beside the list as alarm.lst.unsaved; standard error says which.
    void SaveBeforeQuit();

    // Raised for every notification window a due alarm opens, before it shows.
    std::function<void(TNotificationWindow &)> OnAlarmShow;
    // Raised whenever the alarms are shown anew: an alarm may have been added, switched on or off
    // or removed, here or by another program.
    std::function<void()> OnAlarmsShown;
    // The user asks for the settings window: Ctrl+comma, or Settings in the window's context
    // menu (a right click anywhere in it, or the menu key).
    std::function<void()> OnSettingsAsked;
    // Raised each time the window shows.
    std::function<void()> OnShown;

    // Why an alarm would not be heard, which the footer says while an alarm is on; empty when
    // it would be.
    void SetSoundWarning(const std::string &warning);

protected:
    // A close the user makes asks first when quitting would cost something; one the session's
    // end makes does not.
    bool event(QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    static std::string alarmWords(const TAlarm &alarm);
    std::optional<TAlarm> editAlarm(const TAlarm &alarm);
    void askForSettings();
    // Asks until the user has answered whether to quit: true to quit.
    bool userMayQuit();
    std::string setAsideText() const;
    std::string notMadeText() const;
    void createCaptionPanel(TAlignLayout &layout);
    void createFooterPanel(TAlignLayout &layout);
    void createAlarmList(TAlignLayout &layout);
    void openNotification(const TAlarm &alarm, const TAlarmMoment &now);
    void showAlarms();
    void showRows();
    void showFooter();
    void prepareForNextAlarm();

    TAlarmEditor &m_editor;
    TQfs_File QfsFile;
    TAlarmStore m_alarms;
    // The editor is open for a new alarm, which will need a place in the list.
    bool m_editorAdds = false;
    TAlarmScheduler m_scheduler{m_alarms};
    bool m_saidLocksFolder = false;
    std::string m_soundWarning;
    // The session ends: a close quits without asking.
    bool m_sessionEnds = false;
    TQuitQuestion *m_quitQuestion = nullptr;
    // What the last taking in of set-aside alarms came to.
    TAlarmStore::TTakenIn m_takenIn;
    // Why the autostart entry could not be written; empty when it could.
    std::string m_loginStartProblem;
    // The alarms deleted here, the last deleted last, for Ctrl+Z.
    std::vector<TAlarm> m_deleted;
    // Qt's font database has been filled for the notifications.
    bool m_fontsReady = false;

    TQor_Panel *CaptionPanel = nullptr;
    TQor_Button *HideButton = nullptr;
    TQor_Button *CloseButton = nullptr;
    TQor_Panel *FooterPanel = nullptr;
    TQor_AlarmList *AlarmList = nullptr;
    // The arrow picture the clock strip shows at its left end; never shown here.
    TImage *ArrowImage = nullptr;
    TQor_FormStyler *FormStyler = nullptr;
    TQor_ClockStripHandle *ClockStrip = nullptr;
    // On the strip, which stays shown while the windows come and go.
    TAnnouncer *m_announcer = nullptr;
    TTimer *DueCheckTimer = nullptr;
};
