#include "SettingsWindow.h"

#include "Cp1251.h"
#include "Edit.h"
#include "FormParts.h"
#include "Hint.h"
#include "Label.h"
#include "Qor_AccessibleText.h"
#include "Qor_Button.h"
#include "Qor_ColumnPanel.h"
#include "Qor_FormStyler.h"
#include "Qor_Panel.h"
#include "WindowColors.h"

#include <QDir>
#include <QFile>
#include <QKeyEvent>

#include <charconv>

namespace {

using namespace WindowColors;

constexpr int columnSize = 110;
// Where a field stands in its panel, right of the column.
constexpr int fieldLeft = columnSize + 11;

TQor_CanvasStyleValues partStyle(int borderWidth, TQor_Gradient gradient, TQor_Styler styler)
{
    return TFormParts::MirroredStyle(OptionsFace, OptionsShade, OptionsBorder, borderWidth, gradient, styler);
}

// The minutes a field holds; -1, which no setting takes, for anything but a whole number.
int minutesOf(const TEdit &edit)
{
    const std::string text = edit.Text();
    int minutes = -1;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), minutes);
    return error == std::errc() && end == text.data() + text.size() ? minutes : -1;
}

// The settings file as the user knows it: the home folder written as ~.
std::string shownPath(const std::string &path)
{
    QString shown = QFile::decodeName(path.c_str());
    const QString home = QDir::homePath();
    if (shown.startsWith(home + '/'))
        shown.replace(0, home.size(), "~");
    return TCp1251::FromUnicodeLossy(shown);
}

std::string fileProblem(const TNotificationSettings::TLoaded &loaded, const std::string &path)
{
    const std::string name = QFile::decodeName(path.c_str()).section('/', -1).toStdString();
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

TSettingsWindow::TSettingsWindow(TForm &optionsWindow, std::string path)
    : TForm(&optionsWindow), m_path(std::move(path))
{
    TFormParts::SetupForm(*this, "VeskClock settings", 464, 302, OptionsFace);
    THint::SetName(*this, "VeskClock settings");
    // A dialog of the options window to a screen reader, as the editor is.
    SetAccessibleRole(QAccessible::Dialog);
    auto *layout = new TAlignLayout(this);
    CaptionPanel = TFormParts::CreateCaptionPanel(*layout, this, "VeskClock settings",
                                                  partStyle(2, gVistaHorizontal, sCustom));
    createFields();
    createButtons();
    // A refusal of a number goes once the number changes.
    for (TEdit *edit : {SnoozeEdit, RingEdit})
        edit->OnChange = [this, edit](TObject *) { m_message.Withdraw(*MessagePanel, *edit); };
    FormStyler = TFormParts::CreateFormStyler(*this, OptionsFace, OptionsBorder);
    TFormParts::NameControls({{CaptionPanel, "CaptionPanel"},
                              {SnoozePanel, "SnoozePanel"},
                              {SnoozeEdit, "SnoozeEdit"},
                              {RingPanel, "RingPanel"},
                              {RingEdit, "RingEdit"},
                              {SoundPanel, "SoundPanel"},
                              {SoundButton, "SoundButton"},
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
    SnoozePanel = createPanel("Snooze", 42);
    SnoozeEdit = createMinutesField(*SnoozePanel, "Snooze minutes", "minutes, 1 to 60");
    RingPanel = createPanel("Ring time", 87);
    RingEdit =
        createMinutesField(*RingPanel, "Ring time minutes", "minutes the sound rings on, 0 to 60 (0: once)");
    SoundPanel = createPanel("Sound", 132);
    SoundButton = createSwitch(*SoundPanel, "Sound", "Play the alarm sound");
    LoginPanel = createPanel("Start at login", 177);
    LoginButton =
        createSwitch(*LoginPanel, "Start at login", "Start the clock at login while an alarm is on");
}

// A panel the window's width, its caption in the column at its left.
TQor_ColumnPanel *TSettingsWindow::createPanel(const std::string &caption, int top)
{
    return TFormParts::CreateColumnPanel(this, caption, columnSize, {8, top, 448, 39},
                                         partStyle(1, gNone, sCustom));
}

TEdit *TSettingsWindow::createMinutesField(TQor_ColumnPanel &panel, const std::string &name,
                                           const std::string &range)
{
    TEdit *edit = TFormParts::CreateColumnEdit(panel, {fieldLeft, 10, 36, 21}, 3);
    THint::SetName(*edit, name);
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
    button->OnClick = [button](TObject *) { button->SetButtonType(button->Checked() ? btNone : btCheck); };
    THint::SetName(*button, name);
    TFormParts::CreateColumnLabel(panel, {fieldLeft + 40, 11, 448 - fieldLeft - 48, 18})->SetCaption(meaning);
    return button;
}

void TSettingsWindow::createButtons()
{
    MessagePanel = new TQor_Panel(this);
    MessagePanel->setGeometry(8, 222, 448, 32);
    TFormParts::SetupPanelCaption(*MessagePanel, "", -11, true);
    MessagePanel->SetMoveForm(false);
    MessagePanel->ClientStyle().Apply(partStyle(1, gNone, sCustom));
    TQor_AccessibleText::SetRole(*MessagePanel, QAccessible::AlertMessage);
    MessagePanel->hide();

    PathLabel = new TLabel(this);
    PathLabel->setGeometry(12, 262, 260, 32);
    TFont font;
    font.Name = "Tahoma";
    font.Height = -11;
    PathLabel->setFont(font.ToQFont());
    PathLabel->setWordWrap(true);
    PathLabel->SetCaption("Kept in " + shownPath(m_path));

    SaveButton = TFormParts::CreateButton(this, {280, 262, 83, 32}, partStyle(1, gVertical, sCustom));
    SaveButton->SetButtonType(btCheck);
    SaveButton->SetSpecSize(12);
    SaveButton->SetModalResult(mrNone);
    SaveButton->OnClick = [this](TObject *sender) { SaveButtonClick(sender); };
    THint::Set(*SaveButton, "Save settings");
    TFormParts::ClickOnKeys(
        *SaveButton, {QKeySequence(Qt::CTRL | Qt::Key_Return), QKeySequence(Qt::CTRL | Qt::Key_Enter)});

    CancelButton = TFormParts::CreateButton(this, {372, 262, 82, 32}, partStyle(1, gVertical, sCustom));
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
    if (!isVisible()) {
        const TNotificationSettings::TLoaded loaded = TNotificationSettings::Load(m_path);
        m_shown = loaded.Settings;
        fill(m_shown);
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
    LoginButton->SetButtonType(settings.StartAtLogin ? btCheck : btNone);
}

void TSettingsWindow::SaveButtonClick(TObject *)
{
    const TNotificationSettings settings{.Sound = SoundButton->Checked(),
                                         .RingMinutes = minutesOf(*RingEdit),
                                         .SnoozeMinutes = minutesOf(*SnoozeEdit),
                                         .StartAtLogin = LoginButton->Checked()};
    if (const std::optional<std::string> refusal = settings.Refusal()) {
        QWidget &field = refusedField(settings);
        showMessage(*refusal, &field);
        field.setFocus();
        return;
    }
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
    hide();
}

QWidget &TSettingsWindow::refusedField(const TNotificationSettings &settings) const
{
    // The snooze length is refused when it would be refused alone; else the ring time is.
    const TNotificationSettings snoozeAlone{.SnoozeMinutes = settings.SnoozeMinutes};
    if (snoozeAlone.Refusal())
        return *SnoozeEdit;
    return *RingEdit;
}

void TSettingsWindow::showMessage(const std::string &message, QWidget *field)
{
    m_message.Show(*MessagePanel, message, field);
}

// A number's Enter, which its box leaves to the window, saves.
void TSettingsWindow::keyPressEvent(QKeyEvent *event)
{
    if (event->key() != Qt::Key_Return && event->key() != Qt::Key_Enter) {
        TForm::keyPressEvent(event);
        return;
    }
    SaveButton->Click();
    event->accept();
}
