#pragma once

#include "Alarm.h"
#include "AlarmMoment.h"
#include "Form.h"
#include "Qfs_File.h"
#include "Qfs_FileSystem.h"
#include "Qfs_LockFile.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

class TAlarmForm;
class TAlignLayout;
class TBudForm;
class TImage;
class TQor_AlarmList;
class TQor_Button;
class TQor_FormStyler;
class TQor_LCDBalon;
class TQor_Panel;
class TQor_TaskItem;
class TTimer;

// The options window, the program's main window: created hidden at start, it puts the clock
// strip on the desktop, holds the alarm list, saves it after every change and checks every five
// seconds for alarms that are due. Closing it ends the program.
// The list file may be shared with another running program (the same user on a second display):
// every change and every firing is done under the list's lock file, on the file as it is then,
// so each alarm fires once and no program's change is lost.
class TMainForm : public TForm
{
    Q_OBJECT
public:
    // The editor opens for every add and edit; listPath is the alarm list file.
    TMainForm(TBudForm &editor, std::string listPath);

    // Shows the clock strip and loads the alarm list.
    void FormCreate(TObject *Sender);
    // The strip's arrow brings the window up in front.
    void LCDBalonArrowClick(TObject *Sender);
    // Hides the window; the program runs on with the clock strip.
    void HideButtonClick(TObject *Sender);
    // Ends the program; the list was saved after its last change.
    void CloseButtonClick(TObject *Sender);

    // The editor fills the add-row, which becomes an enabled alarm.
    void AlarmListAlarmAdd(TObject *Sender, int Index);
    // The editor changes an alarm; enabled or disabled, it stays so.
    void AlarmListAlarmEdit(TObject *Sender, int Index);
    void AlarmListAlarmState(TObject *Sender, int Index);
    void AlarmListAlarmDelete(TObject *Sender, int Index);

    // Opens a notification window for every enabled alarm whose moment has come, switches it
    // off and saves the list. The list is read again first when another program saved it.
    void ControlTimerTimer(TObject *Sender);
    // A notification window's Snooze: the alarm that opened it rings again Minutes from now.
    // Its row, when it is still there as it rang, is moved and switched on; otherwise the alarm
    // goes into the add-row as a new one. Without an add-row (ten alarms) nothing changes and the
    // result is false. While the alarm editor is open the alarm is put off once it closes.
    bool AlarmFormSnooze(TObject *Sender, const TAlarm &Alarm, int Minutes);

    // The rows become the alarms of the list file, followed by one add-row.
    void LoadAlarmList();
    // The file is replaced by the full rows; a failure keeps the old file and says nothing. When
    // another program saved the file since this one last read or wrote it, its list is read and
    // this program's changes are made to it first (TListMerge).
    void SaveAlarmList();

    // Raised for every notification window a due alarm opens, before it shows.
    std::function<void(TAlarmForm &)> OnAlarmShow;

private:
    void createCaptionPanel(TAlignLayout &layout);
    void createCopyrightPanel(TAlignLayout &layout);
    void createAlarmList(TAlignLayout &layout);
    TQor_TaskItem &row(int index);
    TQor_TaskItem *snoozeRow(const TAlarm &rung);
    bool putOff(const TAlarm &rung, const TAlarm &snoozed);
    bool roomWhileEditing(const TAlarm &rung);
    void putOffSnoozedWhileEditing();
    void fireAlarm(TQor_TaskItem &row, TAlarm alarm, const TAlarmMoment &now);
    void showAlarms(const std::vector<TAlarm> &alarms);
    void rememberFile(const Qfs_FileSystem::TFileStamp &stamp);
    bool changedElsewhere() const;
    TQor_TaskItem *rowHolding(const TAlarm &alarm);

    TBudForm &m_editor;
    const std::string m_listPath;
    TQfs_LockFile m_listLock{m_listPath};
    // The list as this program last read or wrote the file, with the ids of its rows, and the
    // file's stamp then: what tells this program's changes from another program's.
    std::vector<TAlarm> m_fileAlarms;
    Qfs_FileSystem::TFileStamp m_fileStamp;
    // Alarms snoozed while the editor was open, as they rang and as put off.
    std::vector<std::pair<TAlarm, TAlarm>> m_snoozedWhileEditing;

    TQor_Panel *CaptionPanel = nullptr;
    TQor_Button *HideButton = nullptr;
    TQor_Button *CloseButton = nullptr;
    TQor_Panel *CopyrightPanel = nullptr;
    TQor_AlarmList *AlarmList = nullptr;
    // The arrow picture the clock strip shows at its left end; never shown here.
    TImage *Button = nullptr;
    TQor_FormStyler *FormStyler = nullptr;
    TQfs_File QfsFile;
    TQor_LCDBalon *LCDBalon = nullptr;
    TTimer *ControlTimer = nullptr;
};
