/*
 * Puts one question in a dialog over the options window and turns the button pressed into an
 * answer. The constructor builds the parts once; SubjectOf reads from the alarm store what a quit
 * would cost, and Ask sets text and buttons for that subject before it runs the dialog. Answers
 * travel as the buttons' modal results, so no click handler is needed. Nothing here quits or
 * saves: the caller acts on what Ask returns.
 */
#include "QuitQuestion.h"

#include "AlarmStore.h"
#include "FormParts.h"
#include "Hint.h"
#include "Label.h"
#include "Qor_Button.h"
#include "Qor_FormStyler.h"
#include "Qor_Panel.h"
#include "WindowColors.h"

namespace {

using namespace WindowColors;

// A button carries one of these and ShowModal hands it back to the switch in Ask, so the three
// must differ from each other.
constexpr TModalResult mrQuit = mrOk;
constexpr TModalResult mrKeepRunning = mrCancel;
constexpr TModalResult mrSaveAgain = 3;

TQor_CanvasStyleValues partStyle(int borderWidth, TQor_Gradient gradient, TQor_Styler styler)
{
    return TFormParts::MirroredStyle(OptionsFace, OptionsShade, OptionsBorder, borderWidth, gradient, styler);
}

TQor_Button *createButton(QWidget *parent, const QRect &geometry, TModalResult result)
{
    auto *button = TFormParts::CreateButton(parent, geometry, partStyle(1, gVertical, sClientKorrin));
    button->SetButtonType(btCommon);
    button->SetModalResult(result);
    // Font() is taken into a local copy, so the bold reaches the button only through SetFont.
    TFont font = button->InfoStyle().Font();
    font.Bold = true;
    button->InfoStyle().SetFont(font);
    return button;
}

std::string message(TQuitQuestion::TSubject subject, const std::string &failure)
{
    // The failure text goes into the Unsaved message only. It is set in mid-sentence and the full
    // stop is added here: "disk full" gives "Alarms not saved: disk full. Save again tries once
    // more; ...".
    if (subject == TQuitQuestion::TSubject::AlarmsOn)
        return "No alarm rings while VeskClock is not running: an alarm that comes due meanwhile rings "
               "late, at the next start.";
    return "Alarms not saved: " + failure +
           ". Save again tries once more; Quit and set aside keeps them in alarm.lst.unsaved for the "
           "next start.";
}

} // namespace

TQuitQuestion::TQuitQuestion(TForm &optionsWindow) : TForm(&optionsWindow)
{
    TFormParts::SetupForm(*this, "Quit VeskClock", 464, 170, OptionsFace);
    THint::SetName(*this, "Quit VeskClock?");
    SetAccessibleRole(QAccessible::Dialog);
    SetModalOver(&optionsWindow);
    auto *layout = new TAlignLayout(this);
    CaptionPanel = TFormParts::CreateCaptionPanel(*layout, this, "Quit VeskClock?",
                                                  partStyle(2, gVistaHorizontal, sCustom));

    MessagePanel = new TQor_Panel(this);
    MessagePanel->setGeometry(8, 42, 448, 72);
    // The label on the panel shows the message, as it can wrap over several lines; the panel's own
    // text stays off.
    MessagePanel->InfoStyle().SetVisible(false);
    MessagePanel->SetMoveForm(false);
    MessagePanel->ClientStyle().Apply(partStyle(1, gNone, sCustom));
    MessageLabel = new TLabel(MessagePanel);
    TFont font;
    font.Name = "Tahoma";
    font.Height = -13;
    MessageLabel->setFont(font.ToQFont());
    MessageLabel->setWordWrap(true);
    (new TAlignLayout(MessagePanel))->Add(MessageLabel, alClient, TMargins{10, 6, 10, 6});

    // The buttons must exist before NameControls below, which takes their pointers; until then
    // they are null.
    createButtons();
    FormStyler = TFormParts::CreateFormStyler(*this, OptionsFace, OptionsBorder);
    TFormParts::NameControls({{CaptionPanel, "CaptionPanel"},
                              {MessagePanel, "MessagePanel"},
                              {MessageLabel, "MessageLabel"},
                              {SaveAgainButton, "SaveAgainButton"},
                              {QuitButton, "QuitButton"},
                              {KeepButton, "KeepButton"},
                              {FormStyler, "FormStyler"}});
    FinishLoading();
}

// Keep running stands at the right, where the safe answer of every question is.
void TQuitQuestion::createButtons()
{
    // Three buttons of 140 with gaps of 14: 8 to 148, 162 to 302, 316 to 456, the last ending
    // level with the message panel (8 + 448). QuitButton gets no text here, since its words depend
    // on the subject and Ask sets them.
    SaveAgainButton = createButton(this, {8, 126, 140, 32}, mrSaveAgain);
    SaveAgainButton->InfoStyle().SetText("Save again");
    QuitButton = createButton(this, {162, 126, 140, 32}, mrQuit);
    KeepButton = createButton(this, {316, 126, 140, 32}, mrKeepRunning);
    KeepButton->InfoStyle().SetText("Keep running");
    TFormParts::ClickOnKeys(*KeepButton, {QKeySequence(Qt::Key_Escape)});
    setTabOrder(SaveAgainButton, QuitButton);
    setTabOrder(QuitButton, KeepButton);
}

std::optional<TQuitQuestion::TSubject> TQuitQuestion::SubjectOf(const TAlarmStore &alarms)
{
    // The order decides when both hold: a store with unsaved changes and an alarm on gives
    // Unsaved.
    if (alarms.Unsaved())
        return TSubject::Unsaved;
    if (alarms.AnyOn())
        return TSubject::AlarmsOn;
    return std::nullopt;
}

TQuitQuestion::TAnswer TQuitQuestion::Ask(TSubject subject, const std::string &failure)
{
    // The dialog keeps its state from one question to the next, so text, visibility, the quit
    // button's words and the focus are all set anew each time.
    const bool unsaved = subject == TSubject::Unsaved;
    MessageLabel->SetCaption(message(subject, failure));
    SaveAgainButton->setVisible(unsaved);
    QuitButton->InfoStyle().SetText(unsaved ? "Quit and set aside" : "Quit");
    KeepButton->setFocus();
    // Asked by a click or by a key alike, it shows where Enter and Escape go.
    TQor_CustomControl::ShowFocusCues(*this);
    // The default takes mrKeepRunning and whatever else ends the dialog, so a result not named
    // here can't quit the program.
    switch (ShowModal()) {
    case mrQuit:
        return TAnswer::Quit;
    case mrSaveAgain:
        return TAnswer::SaveAgain;
    default:
        return TAnswer::KeepRunning;
    }
}
