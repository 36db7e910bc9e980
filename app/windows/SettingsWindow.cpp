/*
 * Edits the notification settings in a window that stays in existence between uses and is only
 * shown and hidden. Open loads the file, keeps what it got in m_shown and fills the controls;
 * entered builds a settings value back from the controls for Play and Save. Both ask its Refusal
 * first and point at the box refusedField finds. Save writes against m_shown, hides the window and
 * passes the file's content on through OnSaved. As the controls alone hold the user's entries,
 * Cancel has only to hide the window.
 */
#include "SettingsWindow.h"

#include "Cp1251.h"
#include "Edit.h"
#include "FormParts.h"
#include "Hint.h"
#include "Label.h"
#include "OpenDialog.h"
#include "Qor_AccessibleText.h"
#include "Qor_Button.h"
#include "Qor_ColumnPanel.h"
#include "Qor_FormStyler.h"
#include "Qor_Panel.h"
#include "RingSound.h"
#include "SoundTheme.h"
#include "WindowColors.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHideEvent>
#include <QKeyEvent>

#include <charconv>

namespace {

using namespace WindowColors;

// Width of the caption column. With it at 110 the fields start at 121, and the label widths below
// are worked out from that, so a change here moves fields and shortens labels together.
constexpr int columnSize = 110;
// Where a field stands in its panel, right of the column.
constexpr int fieldLeft = columnSize + 11;

TQor_CanvasStyleValues partStyle(int borderWidth, TQor_Gradient gradient, TQor_Styler styler)
{
    return TFormParts::MirroredStyle(OptionsFace, OptionsShade, OptionsBorder, borderWidth, gradient, styler);
}

// The whole number a field holds; -1, which no setting takes, for anything else.
int minutesOf(const TEdit &edit)
{
    const std::string text = edit.Text();
    int minutes = -1;
    // from_chars skips no blanks and stops at the first character that is no digit, so the end
    // must be checked too: "15" gives 15, while "15m", " 15" and an empty box give -1. A number
    // too large for an int reports an error and gives -1 as well.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), minutes);
    return error == std::errc() && end == text.data() + text.size() ? minutes : -1;
}

// The settings file as the user knows it: the home folder written as ~.
std::string shownPath(const std::string &path)
{
    QString shown = QFile::decodeName(path.c_str());
    const QString home = QDir::homePath();
    // The slash keeps a folder that merely begins alike from matching: with the home /home/user,
    // /home/user/a becomes ~/a, but /home/user2/a stays whole. Only the home's own length is
    // replaced, so the slash remains.
    if (shown.startsWith(home + '/'))
        shown.replace(0, home.size(), "~");
    return TCp1251::FromUnicodeLossy(shown);
}

std::string fileProblem(const TNotificationSettings::TLoaded &loaded, const std::string &path)
{
    // The part after the last slash, so the message names the file without its folders.
    const std::string name = QFile::decodeName(path.c_str()).section('/', -1).toStdString();
    // A missing file is no problem to report, just like one that was read: both give an empty
    // string, which Open takes as nothing to say.
    switch (loaded.State) {
    case TNotificationSettings::TFileState::Damaged:
        return name + " is " + loaded.Problem + ": defaults shown";
    case TNotificationSettings::TFileState::Unreadable:
        return name + " cannot be read: " + loaded.Problem;
    case TNotificationSettings::TFileState::Missing:
    case TNotificationSettings::TFileState::Read:
        break;
    }
    return {};
}

} // namespace

// m_path is set before the body runs because createButtons shows it in PathLabel. The fields and
// buttons must be created before the OnChange loop and NameControls, which use their pointers. The
// controls hold no settings until Open fills them.
TSettingsWindow::TSettingsWindow(TForm &optionsWindow, std::string path)
    : TForm(&optionsWindow), m_path(std::move(path))
{
    TFormParts::SetupForm(*this, "VeskClock settings", 464, 347, OptionsFace);
    THint::SetName(*this, "VeskClock settings");
    // A dialog of the options window to a screen reader, as the editor is.
    SetAccessibleRole(QAccessible::Dialog);
    auto *layout = new TAlignLayout(this);
    CaptionPanel = TFormParts::CreateCaptionPanel(*layout, this, "VeskClock settings",
                                                  partStyle(2, gVistaHorizontal, sCustom));
    createFields();
    createButtons();
    // A refusal of a number goes once the number changes.
    for (TEdit *edit : {SnoozeEdit, RingEdit, SoundEdit, VolumeEdit, RiseEdit})
        edit->OnChange = [this, edit](TObject *) { m_message.Withdraw(*MessagePanel, *edit); };
    FormStyler = TFormParts::CreateFormStyler(*this, OptionsFace, OptionsBorder);
    TFormParts::NameControls({{CaptionPanel, "CaptionPanel"},
                              {SnoozePanel, "SnoozePanel"},
                              {SnoozeEdit, "SnoozeEdit"},
                              {RingPanel, "RingPanel"},
                              {RingEdit, "RingEdit"},
                              {SoundPanel, "SoundPanel"},
                              {SoundButton, "SoundButton"},
                              {SoundEdit, "SoundEdit"},
                              {ChooseSoundButton, "ChooseSoundButton"},
                              {PlayButton, "PlayButton"},
                              {VolumePanel, "VolumePanel"},
                              {VolumeEdit, "VolumeEdit"},
                              {RiseEdit, "RiseEdit"},
                              {LoginPanel, "LoginPanel"},
                              {LoginButton, "LoginButton"},
                              {MessagePanel, "MessagePanel"},
                              {PathLabel, "PathLabel"},
                              {SaveButton, "SaveButton"},
                              {CancelButton, "CancelButton"},
                              {FormStyler, "FormStyler"}});
    FinishLoading();
}

// Created in their tab order, top to bottom.
void TSettingsWindow::createFields()
{
    // The panels are 39 high and stand 45 apart (42, 87, 132, 177, 222), which leaves 6 between
    // them; the message panel at 267 takes the next step. A new row means moving everything below
    // it and the window's height.
    SnoozePanel = createPanel("Snooze", 42);
    SnoozeEdit = createMinutesField(*SnoozePanel, "Snooze minutes", "minutes, 1 to 60");
    RingPanel = createPanel("Ring time", 87);
    RingEdit =
        createMinutesField(*RingPanel, "Ring time minutes", "minutes the sound rings on, 0 to 60 (0: once)");
    // Makes two panels, at 132 and 177, and is called here so that their controls come between the
    // ring time and the login switch in the tab order.
    createSoundFields();
    LoginPanel = createPanel("Start at login", 222);
    LoginButton =
        createSwitch(*LoginPanel, "Start at login", "Start the clock at login while an alarm is on");
}

// The switch, the sound's name or file with its chooser and play button; the volume and the rise.
void TSettingsWindow::createSoundFields()
{
    SoundPanel = createPanel("Sound", 132);
    // No meaning is passed, so no label is made: the edit at fieldLeft + 40 stands where the label
    // would be.
    SoundButton = createSwitch(*SoundPanel, "Sound", "");
    SoundEdit = TFormParts::CreateColumnEdit(*SoundPanel, {fieldLeft + 40, 10, 210, 21}, 250);
    THint::SetName(*SoundEdit, "Sound: empty for the alarm sound, a theme sound's name or a file");
    ChooseSoundButton = TFormParts::CreateButton(SoundPanel, {fieldLeft + 256, 7, 30, 25},
                                                 partStyle(1, gVertical, sClientKorrin));
    ChooseSoundButton->SetButtonType(btDownArrow);
    ChooseSoundButton->SetModalResult(mrNone);
    ChooseSoundButton->OnClick = [this](TObject *) { chooseSoundFile(); };
    THint::SetName(*ChooseSoundButton, "Choose a sound");
    PlayButton = TFormParts::CreateButton(SoundPanel, {fieldLeft + 290, 7, 30, 25},
                                          partStyle(1, gVertical, sClientKorrin));
    PlayButton->SetButtonType(btRightArrow);
    PlayButton->SetModalResult(mrNone);
    PlayButton->OnClick = [this](TObject *) {
        // Plays what the window holds now, saved or not. The whole entry is checked, so a refused
        // snooze length also keeps the sound from playing. Unlike Save, this leaves the focus
        // where it is.
        const TNotificationSettings settings = entered();
        if (const std::optional<std::string> refusal = settings.Refusal()) {
            showMessage(*refusal, &refusedField(settings));
            return;
        }
        // The owner may leave the callback unset, and calling an empty std::function throws.
        if (OnPreview)
            OnPreview(settings);
    };
    THint::SetName(*PlayButton, "Play the sound once (Ctrl+P)");
    TFormParts::ClickOnKeys(*PlayButton, {QKeySequence(Qt::CTRL | Qt::Key_P)});
    SoundDialog = new TOpenDialog(this);
    SoundDialog->Filter = "Sounds (Ogg Vorbis, WAV)|*.oga;*.ogg;*.wav|All files|*.*";

    // In the volume row the first label runs from 165 to 275, the rise box from 279 to 315 and the
    // second label from 323 to 440, 8 short of the panel's edge.
    VolumePanel = createPanel("Volume", 177);
    VolumeEdit = TFormParts::CreateColumnEdit(*VolumePanel, {fieldLeft, 10, 36, 21}, 3);
    THint::SetName(*VolumeEdit, "Volume percent");
    TFormParts::CreateColumnLabel(*VolumePanel, {fieldLeft + 44, 11, 110, 18})
        ->SetCaption("%, 1 to 100; rise");
    RiseEdit = TFormParts::CreateColumnEdit(*VolumePanel, {fieldLeft + 158, 10, 36, 21}, 3);
    THint::SetName(*RiseEdit, "Rise seconds");
    TFormParts::CreateColumnLabel(*VolumePanel, {fieldLeft + 202, 11, 448 - fieldLeft - 210, 18})
        ->SetCaption("s, 0 to 120 (0: at once)");
}

// Opens in the sound theme's folder: a sound of the theme is kept by its name, any other file by
// its path.
void TSettingsWindow::chooseSoundFile()
{
    const QString themeFolder = QStringLiteral("/usr/share/sounds/freedesktop/stereo");
    // The box holds CP1251 text while paths are built in Unicode, so the text is converted here
    // and back again for the dialog. A leading slash marks a path, used as it is; anything else is
    // taken as a theme name, so "bell" becomes bell.oga in the theme's folder.
    const std::string current = TCp1251::ToUnicode(SoundEdit->Text()).toStdString();
    SoundDialog->FileName = TCp1251::FromUnicodeLossy(
        current.starts_with('/') ? QString::fromStdString(current)
                                 : themeFolder + '/' + QString::fromStdString(current) + ".oga");
    // Dismissing the dialog leaves both the box and the sound switch as they were.
    if (!SoundDialog->Execute())
        return;
    const QFileInfo chosen(TCp1251::ToUnicode(SoundDialog->FileName));
    // Both tests are needed. A file of the user's own called bell.oga has a name the theme may
    // know too, but lies in another folder; shortened to "bell" it would mean the theme's sound
    // instead, so it keeps its path.
    const bool ofTheme = TSoundTheme::Has(chosen.completeBaseName().toStdString()) &&
                         chosen.path().endsWith(QStringLiteral("/sounds/freedesktop/stereo"));
    SoundEdit->SetText(TCp1251::FromUnicodeLossy(ofTheme ? chosen.completeBaseName() : chosen.filePath()));
    // Choosing a sound also switches the sound on.
    SoundButton->SetButtonType(btCheck);
}

// A panel the window's width, its caption in the column at its left.
TQor_ColumnPanel *TSettingsWindow::createPanel(const std::string &caption, int top)
{
    // Each panel is 448 wide from x 8, so the field positions, counted from the panel's left edge,
    // are the same in every row.
    return TFormParts::CreateColumnPanel(this, caption, columnSize, {8, top, 448, 39},
                                         partStyle(1, gNone, sCustom));
}

TEdit *TSettingsWindow::createMinutesField(TQor_ColumnPanel &panel, const std::string &name,
                                           const std::string &range)
{
    TEdit *edit = TFormParts::CreateColumnEdit(panel, {fieldLeft, 10, 36, 21}, 3);
    THint::SetName(*edit, name);
    // The label starts at 121 + 44 = 165 and is 448 - 121 - 52 = 275 wide, so it ends at 440, 8
    // before the panel's edge.
    TFormParts::CreateColumnLabel(panel, {fieldLeft + 44, 11, 448 - fieldLeft - 52, 18})->SetCaption(range);
    return edit;
}

// A button that shows its setting on with a check mark, off with none.
TQor_Button *TSettingsWindow::createSwitch(TQor_ColumnPanel &panel, const std::string &name,
                                           const std::string &meaning)
{
    TQor_Button *button =
        TFormParts::CreateButton(&panel, {fieldLeft, 7, 30, 25}, partStyle(1, gVertical, sClientKorrin));
    button->SetCheckable(true);
    button->SetSpecSize(8);
    button->SetModalResult(mrNone);
    // The mark on the button is the only place the setting is held: a click flips it, fill sets it
    // and entered reads it with Checked. Nothing reaches the file before Save.
    button->OnClick = [button](TObject *) { button->SetButtonType(button->Checked() ? btNone : btCheck); };
    THint::SetName(*button, name);
    if (!meaning.empty())
        TFormParts::CreateColumnLabel(panel, {fieldLeft + 40, 11, 448 - fieldLeft - 48, 18})
            ->SetCaption(meaning);
    return button;
}

void TSettingsWindow::createButtons()
{
    MessagePanel = new TQor_Panel(this);
    MessagePanel->setGeometry(8, 267, 448, 32);
    TFormParts::SetupPanelCaption(*MessagePanel, "", -11, true);
    MessagePanel->SetMoveForm(false);
    MessagePanel->ClientStyle().Apply(partStyle(1, gNone, sCustom));
    // Gives the panel the role of a notification for screen readers, since its text appears while
    // the focus is elsewhere.
    TQor_AccessibleText::SetRole(*MessagePanel, QAccessible::Notification);
    // Hidden until showMessage has something to say; Open hides it again for each new showing.
    MessagePanel->hide();

    PathLabel = new TLabel(this);
    PathLabel->setGeometry(12, 307, 260, 32);
    TFont font;
    font.Name = "Tahoma";
    font.Height = -11;
    PathLabel->setFont(font.ToQFont());
    // A long path wraps within the 260 pixels left of the Save button, which starts at 280.
    PathLabel->setWordWrap(true);
    PathLabel->SetCaption("Kept in " + shownPath(m_path));

    SaveButton = TFormParts::CreateButton(this, {280, 307, 83, 32}, partStyle(1, gVertical, sCustom));
    SaveButton->SetButtonType(btCheck);
    SaveButton->SetSpecSize(12);
    // The window is opened with show, not as a modal dialog, so the button has no result to give;
    // its handler decides whether the window closes.
    SaveButton->SetModalResult(mrNone);
    SaveButton->OnClick = [this](TObject *sender) { SaveButtonClick(sender); };
    THint::Set(*SaveButton, "Save settings");
    // Qt tells the main Return key from the keypad's Enter, so both need their own sequence.
    TFormParts::ClickOnKeys(
        *SaveButton, {QKeySequence(Qt::CTRL | Qt::Key_Return), QKeySequence(Qt::CTRL | Qt::Key_Enter)});

    CancelButton = TFormParts::CreateButton(this, {372, 307, 82, 32}, partStyle(1, gVertical, sCustom));
    CancelButton->SetButtonType(btClose);
    CancelButton->SetSpecSize(12);
    CancelButton->SetModalResult(mrNone);
    CancelButton->OnClick = [this](TObject *sender) { CancelButtonClick(sender); };
    THint::Set(*CancelButton, "Cancel");
    TFormParts::ClickOnKeys(*CancelButton, {QKeySequence(Qt::Key_Escape)});
    setTabOrder(SaveButton, CancelButton);
}

void TSettingsWindow::Open()
{
    // Reading and filling are skipped while the window is visible, as they would overwrite what
    // the user has typed.
    if (!isVisible()) {
        const TNotificationSettings::TLoaded loaded = TNotificationSettings::Load(m_path);
        // m_shown has to be what the controls are filled with, since Save compares the entries
        // with it to tell which keys the user changed.
        m_shown = loaded.Settings;
        fill(m_shown);
        // Clears a message left from the last showing. It must come before the file's problem is
        // shown, or it would hide that one.
        m_message.Hide(*MessagePanel);
        if (const std::string problem = fileProblem(loaded, m_path); !problem.empty())
            showMessage(problem);
        SnoozeEdit->setFocus();
        SnoozeEdit->selectAll();
    }
    show();
    raise();
    activateWindow();
}

void TSettingsWindow::fill(const TNotificationSettings &settings)
{
    SnoozeEdit->SetText(std::to_string(settings.SnoozeMinutes));
    RingEdit->SetText(std::to_string(settings.RingMinutes));
    SoundButton->SetButtonType(settings.Sound ? btCheck : btNone);
    // An empty name means the default alarm sound and is shown by that sound's name. entered turns
    // the name back into an empty one, so a box left alone does not count as a change.
    SoundEdit->SetText(settings.SoundName.empty()
                           ? TRingSound::AlarmEvent
                           : TCp1251::FromUnicodeLossy(QString::fromStdString(settings.SoundName)));
    VolumeEdit->SetText(std::to_string(settings.Volume));
    RiseEdit->SetText(std::to_string(settings.RiseSeconds));
    LoginButton->SetButtonType(settings.StartAtLogin ? btCheck : btNone);
}

// The theme's alarm sound, by its name or none, is the default the file need not name.
TNotificationSettings TSettingsWindow::entered() const
{
    // Blanks around the name are dropped, so a box with only spaces means the default sound too.
    std::string soundName = TCp1251::ToUnicode(SoundEdit->Text()).trimmed().toStdString();
    if (soundName == TRingSound::AlarmEvent)
        soundName.clear();
    // Values are taken as they stand, with -1 for a box that holds no whole number. Nothing is
    // checked here, so a caller must ask Refusal before using the result.
    return {.Sound = SoundButton->Checked(),
            .SoundName = soundName,
            .Volume = minutesOf(*VolumeEdit),
            .RiseSeconds = minutesOf(*RiseEdit),
            .RingMinutes = minutesOf(*RingEdit),
            .SnoozeMinutes = minutesOf(*SnoozeEdit),
            .StartAtLogin = LoginButton->Checked()};
}

void TSettingsWindow::SaveButtonClick(TObject *)
{
    // The steps are ordered so that a refusal or a failed write returns with the window still open
    // and the entries in place. Only after a successful write does it hide and tell OnSaved.
    const TNotificationSettings settings = entered();
    if (const std::optional<std::string> refusal = settings.Refusal()) {
        QWidget &field = refusedField(settings);
        showMessage(*refusal, &field);
        field.setFocus();
        return;
    }
    // Save returns the reason for a failure, and an empty string when the file was written.
    // m_shown needs no update afterwards: the window is hidden then, so the next Open loads it
    // afresh.
    if (const std::string failure = TNotificationSettings::Save(m_path, settings, m_shown);
        !failure.empty()) {
        showMessage("Not saved: " + failure);
        return;
    }
    hide();
    // The file holds the keys changed here and what another window saved in the others.
    if (OnSaved)
        OnSaved(TNotificationSettings::Read(m_path));
}

void TSettingsWindow::CancelButtonClick(TObject *)
{
    // Nothing has to be put back, because the next Open fills the controls from the file again.
    hide();
}

// Expects settings that Refusal has already refused. Each test puts one number into otherwise
// default settings, so a refusal can only come from that number, provided the defaults themselves
// pass. With ring time and volume both wrong, the ring time box is returned.
QWidget &TSettingsWindow::refusedField(const TNotificationSettings &settings) const
{
    // The first field that would be refused alone, in the order Refusal looks at them.
    if (TNotificationSettings{.SnoozeMinutes = settings.SnoozeMinutes}.Refusal())
        return *SnoozeEdit;
    if (TNotificationSettings{.RingMinutes = settings.RingMinutes}.Refusal())
        return *RingEdit;
    if (TNotificationSettings{.Volume = settings.Volume}.Refusal())
        return *VolumeEdit;
    if (TNotificationSettings{.RiseSeconds = settings.RiseSeconds}.Refusal())
        return *RiseEdit;
    // With the four numbers cleared, the sound's name is what remains to be refused.
    return *SoundEdit;
}

void TSettingsWindow::showMessage(const std::string &message, QWidget *field)
{
    // field is the box a refusal is about; the edits' OnChange handlers pass the same box to
    // Withdraw. Problems with the file and failed saves belong to no box and leave it null.
    m_message.Show(*MessagePanel, message, field);
}

// Saved, cancelled or closed by the window manager, the window leaves the focus with the options
// window.
void TSettingsWindow::hideEvent(QHideEvent *event)
{
    TForm::hideEvent(event);
    // A spontaneous hide comes from the window system, as when the window is minimised, and must
    // not move the focus. The parent is the options window given to the constructor, so it is
    // there to be dereferenced.
    if (!event->spontaneous())
        TFormParts::ReturnFocus(*parentWidget());
}

// A number's Enter, which its box leaves to the window, saves.
void TSettingsWindow::keyPressEvent(QKeyEvent *event)
{
    // Other keys go to the base class, which would otherwise never see them.
    if (event->key() != Qt::Key_Return && event->key() != Qt::Key_Enter) {
        TForm::keyPressEvent(event);
        return;
    }
    // Goes through the button rather than calling the handler, so Enter takes the same path as a
    // click, with the same checks and refusals.
    SaveButton->Click();
    event->accept();
}
