#pragma once

#include "Alarm.h"
#include "Form.h"

#include <functional>
#include <string>

class TLabel;
class TMemo;
class TQor_AlarmButton;
class TQor_Button;
class TQor_FormStyler;
class TQor_Panel;
class TTimer;

// Asks for the alarm to ring again a few minutes from now; false when there is no room for it.
using TSnoozeEvent = std::function<bool(TObject *Sender, const TAlarm &Alarm)>;

// The window a due alarm opens, always on top and owned by the options window. It shows the
// alarm's message; when the alarm names a program or document it counts ten seconds down and
// then opens it as the desktop would, unless the user opens it at once (Execute) or closes the
// window first (Close), or puts the alarm off for five minutes (Snooze). Each window counts with
// its own timer.
class TAlarmForm : public TForm
{
    Q_OBJECT
public:
    explicit TAlarmForm(QWidget *owner);
    ~TAlarmForm() override;

    // Fills in the alarm and shows the window without waiting for it: counting down with the
    // first warning shown when there is a path, else with the taller message area alone. The
    // window keeps the alarm for Snooze.
    void ShowAlarm(const TAlarm &alarm);

    // One countdown step: one second less, or, with none left, the path opened and the countdown
    // gone.
    void AlarmTimerTimer(TObject *Sender);
    // Opens the path at once.
    void ApplyButtonClick(TObject *Sender);
    // Stops the countdown and closes the window for good; the path is not opened.
    void CancelButtonClick(TObject *Sender);
    // Enter released on the Close button closes as a click does.
    void CancelButtonKeyUp(TObject *Sender, int Key);
    // Stops the countdown, so the path is not opened now, and raises OnSnooze with the alarm:
    // once it is put off the window closes; when there is no room for it, the warning panel says
    // so and the window stays.
    void SnoozeButtonClick(TObject *Sender);

    TSnoozeEvent OnSnooze;

protected:
    // However the window is closed, it stops counting and goes.
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void createButtons();

    TQor_Panel *CaptionPanel = nullptr;
    TQor_AlarmButton *MessagePanel = nullptr;
    TMemo *MessageMemo = nullptr;
    TQor_AlarmButton *ExecutePanel = nullptr;
    TLabel *SelectLabel = nullptr;
    TMemo *ExecuteMemo = nullptr;
    TQor_Button *CancelButton = nullptr;
    TQor_Button *ApplyButton = nullptr;
    TQor_Button *SnoozeButton = nullptr;
    TQor_Panel *WarningPanel = nullptr;
    TQor_FormStyler *FormStyler = nullptr;
    TTimer *AlarmTimer = nullptr;
    // Seconds left before the path is opened.
    int m_secondsLeft = 10;
    // The alarm as it rang, which Snooze puts off.
    TAlarm m_alarm;
};
