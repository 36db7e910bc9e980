#pragma once

#include "FieldWarning.h"
#include "Form.h"
#include "NotificationSettings.h"

#include <functional>
#include <string>

class TEdit;
class TOpenDialog;
class TLabel;
class TQor_Button;
class TQor_ColumnPanel;
class TQor_FormStyler;
class TQor_Panel;

// The settings window, a window of the options window in the program's own look: the snooze
// length, the ring time, the alarm sound (on or off, which sound, its volume and rise) and the
// start at login, as the settings file holds them. The sound's chooser opens in the sound
// theme's folder, whose sounds it keeps by their names; the play button (Ctrl+P) plays the
// chosen sound once as a ring would, through OnPreview.
// Save refuses a number out of its range with a word, writes the settings the user changed into
// the file as it is then (TNotificationSettings::Save), so that what another window saved
// meanwhile in the other keys stays, and hands the settings the file then holds to OnSaved, for
// the clock to apply at once;
// Cancel or Escape closes it without a change. A settings file that cannot be read or is damaged
// is said in the window, which then shows the defaults; it stays as it is unless the user saves.
// Enter in a number saves, as Ctrl+Enter does anywhere in the window.
class TSettingsWindow : public TForm
{
    Q_OBJECT
public:
    // path is the settings file.
    TSettingsWindow(TForm &optionsWindow, std::string path);

    // Reads the file, fills the window and brings it to the front with the focus on the snooze
    // length. A window already open only comes to the front, the user's entries kept.
    void Open();

    void SaveButtonClick(TObject *Sender);
    void CancelButtonClick(TObject *Sender);

    // The settings are saved: those the file holds now.
    std::function<void(const TNotificationSettings &)> OnSaved;
    // The user asks to hear the sound of the settings as the window holds them.
    std::function<void(const TNotificationSettings &)> OnPreview;

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    void createFields();
    void createButtons();
    TQor_ColumnPanel *createPanel(const std::string &caption, int top);
    TEdit *createMinutesField(TQor_ColumnPanel &panel, const std::string &name, const std::string &range);
    TQor_Button *createSwitch(TQor_ColumnPanel &panel, const std::string &name, const std::string &meaning);
    void createSoundFields();
    void fill(const TNotificationSettings &settings);
    TNotificationSettings entered() const;
    void chooseSoundFile();
    QWidget &refusedField(const TNotificationSettings &settings) const;
    void showMessage(const std::string &message, QWidget *field = nullptr);

    std::string m_path;
    // The settings as the window was filled with them: a key the user left alone is not written.
    TNotificationSettings m_shown;

    TQor_Panel *CaptionPanel = nullptr;
    TQor_ColumnPanel *SnoozePanel = nullptr;
    TEdit *SnoozeEdit = nullptr;
    TQor_ColumnPanel *RingPanel = nullptr;
    TEdit *RingEdit = nullptr;
    TQor_ColumnPanel *SoundPanel = nullptr;
    TQor_Button *SoundButton = nullptr;
    TEdit *SoundEdit = nullptr;
    TQor_Button *ChooseSoundButton = nullptr;
    TQor_Button *PlayButton = nullptr;
    TQor_ColumnPanel *VolumePanel = nullptr;
    TEdit *VolumeEdit = nullptr;
    TEdit *RiseEdit = nullptr;
    TOpenDialog *SoundDialog = nullptr;
    TQor_ColumnPanel *LoginPanel = nullptr;
    TQor_Button *LoginButton = nullptr;
    TQor_Panel *MessagePanel = nullptr;
    TLabel *PathLabel = nullptr;
    TQor_Button *SaveButton = nullptr;
    TQor_Button *CancelButton = nullptr;
    TQor_FormStyler *FormStyler = nullptr;

    TFieldWarning m_message;
};
