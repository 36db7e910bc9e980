#pragma once

#include "Form.h"

#include <optional>
#include <string>

class TAlarmStore;
class TLabel;
class TQor_Button;
class TQor_FormStyler;
class TQor_Panel;

// The question the options window asks before the user's own quit (its cross, Alt+F4, the window
// manager's close) ends the program while that would cost something: an alarm is switched on,
// and no alarm rings while VeskClock is not running; or changes to the alarms are not saved yet.
// A dialog of the options window in the program's own look, kept above it; the focus starts on
// Keep running, and Escape or Enter keeps the program running.
class TQuitQuestion : public TForm
{
    Q_OBJECT
public:
    // What the question is about. Unsaved changes come first: their question offers to keep
    // running as well.
    enum class TSubject
    {
        AlarmsOn,
        Unsaved,
    };
    enum class TAnswer
    {
        KeepRunning,
        // Quit; with unsaved changes, quit and set them aside.
        Quit,
        SaveAgain,
    };

    explicit TQuitQuestion(TForm &optionsWindow);

    // What a quit with these alarms asks about; nothing when it may quit at once.
    static std::optional<TSubject> SubjectOf(const TAlarmStore &alarms);
    // Shows the question and waits for the answer; failure says why the alarms are not saved.
    // Closed otherwise (the program is ending meanwhile), it keeps running.
    TAnswer Ask(TSubject subject, const std::string &failure = {});

private:
    void createButtons();

    TQor_Panel *CaptionPanel = nullptr;
    TQor_Panel *MessagePanel = nullptr;
    TLabel *MessageLabel = nullptr;
    TQor_Button *SaveAgainButton = nullptr;
    TQor_Button *QuitButton = nullptr;
    TQor_Button *KeepButton = nullptr;
    TQor_FormStyler *FormStyler = nullptr;
};
