#pragma once

#include "Alarm.h"
#include "AlarmCheck.h"
#include "FieldWarning.h"
#include "Form.h"

#include <optional>

class TEdit;
class TLabel;
class TMaskEdit;
class TMemo;
class TOpenDialog;
class TQor_ColumnPanel;
class TQor_Button;
class TQor_FormStyler;
class TQor_Panel;

// The alarm editor: created once at start, hidden, and shown modally for every add and edit. It
// ends with mrOk only for input that passes the alarm checks; otherwise its warning panel tells
// what is wrong and it stays open. Its controls are built when it is first polished: at its first
// show or Edit, or when a caller that works with them before calls ensurePolished().
class TAlarmEditor : public TForm
{
    Q_OBJECT
public:
    TAlarmEditor();

    // Shows the alarm's time, date, rule, message and path for the user to change; the changed
    // alarm when the user confirmed valid input, its rule in the spelling the list stores,
    // nothing when the editor was cancelled. The rest of the alarm comes back as it was given.
    std::optional<TAlarm> Edit(const TAlarm &alarm);

    // Confirms: the input is checked and, when a check fails, the dialog shows the warning and
    // stays open.
    void SaveButtonClick(TObject *Sender);
    void CancelButtonClick(TObject *Sender);
    // Puts the path of a file the user picks into ExecuteMemo.
    void SelectButtonClick(TObject *Sender);
    // A change of the time, date, rule or program path takes the warning away; one of the time,
    // date or rule names the alarm's next ring anew.
    void TimeEditChange(TObject *Sender);
    void DateEditChange(TObject *Sender);
    void RuleEditChange(TObject *Sender);
    void ExecuteMemoChange(TObject *Sender);

protected:
    // Enter that the focused control does not take moves the focus on, as Tab does.
    bool event(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void createControls();
    void createFields();
    void nameFields();
    void createButtons();
    // The warning shows, and a screen reader finds it beside the field it concerns as well.
    void showWarning(const std::string &warning, QWidget &field);
    void hideWarning();
    QWidget &fieldOf(TAlarmCheck::TField field) const;
    void showNextRing();
    // The alarm as the fields hold it now. Time, date and rule fields that still hold alarm's texts
    // give back its schedule as it is, in its own spelling, so that a save that changed nothing
    // changes nothing (TAlarmStore::Edit).
    TAlarm entered(const TAlarm &alarm) const;

    TQor_Panel *CaptionPanel = nullptr;
    TQor_ColumnPanel *TimePanel = nullptr;
    TMaskEdit *TimeEdit = nullptr;
    TQor_ColumnPanel *DatePanel = nullptr;
    TMaskEdit *DateEdit = nullptr;
    TQor_ColumnPanel *RulePanel = nullptr;
    TEdit *RuleEdit = nullptr;
    TLabel *NextLabel = nullptr;
    TQor_ColumnPanel *MessagePanel = nullptr;
    TMemo *MessageMemo = nullptr;
    TQor_ColumnPanel *ExecutePanel = nullptr;
    TLabel *SelectLabel = nullptr;
    TMemo *ExecuteMemo = nullptr;
    TQor_Button *SelectButton = nullptr;
    TQor_Button *CancelButton = nullptr;
    TQor_Button *SaveButton = nullptr;
    TQor_Panel *WarningPanel = nullptr;
    TOpenDialog *OpenDialog = nullptr;
    TQor_FormStyler *FormStyler = nullptr;

    // The alarm Edit was given, and once the input is accepted the alarm as entered.
    TAlarm m_alarm;
    // Edit is putting an alarm into the fields.
    bool m_filling = false;
    TFieldWarning m_warning;
};
