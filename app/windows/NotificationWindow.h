#pragma once

#include "Alarm.h"
#include "AlarmMoment.h"
#include "Form.h"
#include "ShellOpen.h"
#include "SnoozeRule.h"

#include <cstdint>
#include <functional>
#include <set>
#include <string>

class QMenu;
class TAnnouncer;
class TLabel;
class TMemo;
class TQor_ColumnPanel;
class TQor_Button;
class TQor_FormStyler;
class TQor_Panel;
class TTimer;

// Asks for the alarm to ring again the given minutes from now; false when there is no room for it.
using TSnoozeEvent = std::function<bool(TObject *Sender, const TAlarm &Alarm, int Minutes)>;

// The window a due alarm opens, always on top and owned by the options window. It shows the
// alarm's message; when the alarm names a program or document it counts ten seconds down and
// then opens it as the desktop would, unless the user opens it at once (Execute) or closes the
// window first (Close), or puts the alarm off for a few minutes (Snooze). A path that cannot be
// opened is said in the window, which stays until the user answers it. Each window counts with
// its own timer.
//
// A notification must not be missed: it comes to the front with the focus on Close, takes input
// while the alarm editor holds the options window, opens beside the other notifications that are
// open rather than over them, and says in its caption bar when a late alarm was due. A screen
// reader names it "Alarm: " and its message and is alerted when it appears; Tab moves through
// Snooze, Execute and Close, and when it closes the most recent notification still open takes
// the focus. Snooze puts the alarm off for the set length at one click; its context menu (the
// right button, or the Menu key) offers other lengths.
class TNotificationWindow : public TForm
{
    Q_OBJECT
public:
    explicit TNotificationWindow(QWidget *owner);
    ~TNotificationWindow() override;

    // Fills in the alarm, fired at firedAt, and shows the window without waiting for it:
    // counting down with the first warning shown when there is a path, else with the taller
    // message area alone. The window keeps the alarm for Snooze.
    void ShowAlarm(const TAlarm &alarm, const TAlarmMoment &firedAt);
    // How long Snooze puts the alarm off; its button says so.
    void SetSnoozeMinutes(int minutes);

    // One countdown step: one second less, or, with none left, the path opened and the countdown
    // gone; a path that cannot be opened is said in the countdown's place, and the window waits.
    void AlarmTimerTimer(TObject *Sender);
    // What the window says of a path it cannot open: "Cannot open backup.sh: Permission denied".
    static std::string CannotOpenWords(const std::string &path, const std::string &reason);
    // Opens the path at once.
    void OpenButtonClick(TObject *Sender);
    // Stops the countdown and closes the window for good; the path is not opened.
    void CancelButtonClick(TObject *Sender);
    // Stops the countdown, so the path is not opened now, and raises OnSnooze with the alarm:
    // once it is put off the window closes; when there is no room for it, the warning panel says
    // so and the window stays.
    void SnoozeButtonClick(TObject *Sender);
    // Snooze for another length than the button's, chosen from its context menu.
    void SnoozeFor(int minutes);

    // The lengths the Snooze button's context menu offers beside its own.
    static constexpr int MenuMinutes[] = {5, 10, 15, 30, 60};

    TSnoozeEvent OnSnooze;
    // How the window opens the alarm's path: as the desktop would, unless a caller that must
    // start nothing (the picture tool) stands in.
    std::function<TShellOpen::TResult(const std::string &)> OpenPath = TShellOpen::Open;

signals:
    // The user has answered the alarm, once, in whichever way came first: one of the buttons,
    // Enter or Escape, the countdown opening the path, or the window closed otherwise.
    void Answered();

protected:
    // However the window is closed, it stops counting and goes.
    void closeEvent(QCloseEvent *event) override;
    // A key counts only when both its press and its release come while the window shows: Space
    // or Enter on a button, or Escape anywhere in the window, which closes it as Close does.
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;
    // Keeps from the buttons the keys that were already down when the window appeared.
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void createButtons();
    void createSnoozeMenu();
    void placeBesideOpenNotifications();
    void comeToFront();
    void announce();
    void passFocusOn();
    // Whether a released key is one that was already down when the window appeared.
    bool heldSinceBefore(std::uint32_t keyCode);
    void answer();
    void openPath();

    TQor_Panel *CaptionPanel = nullptr;
    TQor_ColumnPanel *MessagePanel = nullptr;
    TMemo *MessageMemo = nullptr;
    TQor_ColumnPanel *ExecutePanel = nullptr;
    TLabel *SelectLabel = nullptr;
    TMemo *ExecuteMemo = nullptr;
    TQor_Button *CancelButton = nullptr;
    TQor_Button *OpenButton = nullptr;
    TQor_Button *SnoozeButton = nullptr;
    QMenu *SnoozeMenu = nullptr;
    TQor_Panel *CountdownPanel = nullptr;
    TQor_FormStyler *FormStyler = nullptr;
    TTimer *AlarmTimer = nullptr;
    // Speaks the countdown's start and its last seconds.
    TAnnouncer *m_countdownAnnouncer = nullptr;
    // Seconds left before the path is opened.
    int m_secondsLeft = 10;
    int m_snoozeMinutes = TSnoozeRule::DefaultMinutes;
    bool m_answered = false;
    // The alarm as it rang, which Snooze puts off.
    TAlarm m_alarm;
    // Where on the screen the window opened, among the places of notification windows.
    int m_place = 0;
    // Keys pressed, and not yet released, since the window appeared.
    std::set<int> m_keysPressedHere;
    // Native codes of the keys already held down when the window appeared, until released.
    std::set<std::uint32_t> m_keysHeldBefore;
};
