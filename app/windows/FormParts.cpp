/*
 * Builds and styles the shared parts of the program's windows: frame, caption bar, column panels,
 * text boxes, labels and buttons. The functions keep no state between calls; what they create is
 * returned as a plain pointer for the window to store and adjust further. A window sets up its
 * form first, then its panels, and only then the text boxes and labels, since those take an
 * existing column panel as their parent. Looks travel as style values, often made by
 * MirroredStyle, and are applied to a part's client, mouse or press style. The last functions
 * serve finished windows: keys for a button, object names, and the focus after a window closes.
 */
#include "FormParts.h"

#include "WindowColors.h"

#include "Edit.h"
#include "Form.h"
#include "Label.h"
#include "Memo.h"
#include "Qor_Button.h"
#include "Qor_ColumnPanel.h"
#include "Qor_FormStyler.h"
#include "Qor_Panel.h"

#include <QApplication>
#include <QPalette>
#include <QShortcut>
#include <QTimer>

namespace {

// Returned by value, so each part has its own copy: a panel's caption style takes it as it is,
// while the Qt text widgets need it converted with ToQFont.
TFont tahoma(int height, bool bold)
{
    TFont font;
    font.Name = "Tahoma";
    font.Height = height;
    font.Bold = bold;
    return font;
}

} // namespace

void TFormParts::SetupForm(TForm &form, const std::string &caption, int width, int height, TColor color)
{
    form.setWindowTitle(QString::fromStdString(caption));
    form.resize(width, height);
    form.SetColor(color);
    form.SetSkipTaskbar(true);
    // Comes after resize, so that the centring can go by the window's final size.
    form.CenterOnScreen();
}

TQor_FormStyler *TFormParts::CreateFormStyler(TForm &form, TColor clientColor, TColor borderColor)
{
    auto *styler = new TQor_FormStyler(&form);
    styler->SetReshape(true);
    styler->SetClientColor(clientColor);
    styler->SetBorderEllips(10);
    styler->SetBorderColor(borderColor);
    styler->SetBorderWidth(2);
    styler->SetClientDrag(false);
    return styler;
}

TQor_Panel *TFormParts::CreateCaptionPanel(TAlignLayout &layout, QWidget *parent, const std::string &caption,
                                           const TQor_CanvasStyleValues &style)
{
    auto *panel = new TQor_Panel(parent);
    // Only the height is chosen here; the width is left alone because docking at the top stretches
    // the panel across its parent.
    panel->resize(panel->width(), 29);
    SetupPanelCaption(*panel, caption, -13, true);
    panel->SetMoveForm(true);
    panel->SetTurboMode(true);
    panel->ClientStyle().Apply(style);
    layout.Add(panel, alTop, TMargins{5, 5, 5, 5});
    return panel;
}

void TFormParts::SetupPanelCaption(TQor_Panel &panel, const std::string &caption, int fontHeight, bool bold)
{
    TQor_InfoStyle &info = panel.InfoStyle();
    info.SetText(caption);
    info.SetFont(tahoma(fontHeight, bold));
    info.SetPosition(ipCenter);
    info.SetMargin(6);
    info.SetCollapse(true);
}

TQor_ColumnPanel *TFormParts::CreateColumnPanel(QWidget *parent, const std::string &columnText,
                                                int columnSize, const QRect &geometry,
                                                const TQor_CanvasStyleValues &style)
{
    auto *panel = new TQor_ColumnPanel(parent);
    panel->setGeometry(geometry);
    panel->SetMouseReaction(false);
    panel->SetPressReaction(false);
    // The title is drawn by the column added below, so the panel's own caption is switched off.
    panel->InfoStyle().SetVisible(false);
    panel->ClientStyle().Apply(style);
    TQor_ColumnItem &column = panel->ColumnList().Add();
    column.SetColumnText(columnText);
    column.SetColumnSize(columnSize);
    column.SetCollapseType(ctEnd);
    return panel;
}

// The left margin of 90 is fixed and does not follow the panel's column size: it clears a column
// of 80 by 10 pixels, and a column wider than 90 would run under the text. In a panel of 450 by 77
// the memo gets 450 - 90 - 8 = 352 by 77 - 6 - 6 = 65 pixels.
TMemo *TFormParts::CreateColumnMemo(TQor_ColumnPanel &panel, int maxLength)
{
    auto *memo = new TMemo(&panel);
    memo->setFrameStyle(QFrame::NoFrame);
    memo->setFont(tahoma(-13, false).ToQFont());
    memo->SetMaxLength(maxLength);
    (new TAlignLayout(&panel))->Add(memo, alClient, TMargins{90, 6, 8, 6});
    return memo;
}

// Placed by its geometry alone, without a layout, so it keeps its place and size when the panel is
// resized.
TEdit *TFormParts::CreateColumnEdit(TQor_ColumnPanel &panel, const QRect &geometry, int maxLength)
{
    auto *edit = new TEdit(&panel);
    edit->setGeometry(geometry);
    edit->setFrame(false);
    edit->setFont(tahoma(-13, false).ToQFont());
    edit->setMaxLength(maxLength);
    return edit;
}

TLabel *TFormParts::CreateColumnLabel(TQor_ColumnPanel &panel, const QRect &geometry)
{
    auto *label = new TLabel(&panel);
    label->setGeometry(geometry);
    label->setFont(tahoma(-11, false).ToQFont());
    return label;
}

// The label gets a layout separate from the memo's, so on a panel holding both, only the margins
// keep them apart. With margins 5, 10, 375, 10 in a panel 450 wide, the label spans 5 to 75 and
// the memo starts at 90.
TLabel *TFormParts::CreateSelectLabel(TQor_ColumnPanel &panel, TMargins margins)
{
    auto *label = new TLabel(&panel);
    label->setFont(tahoma(-11, false).ToQFont());
    label->SetCaption("Execute program");
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(true);
    (new TAlignLayout(&panel))->Add(label, alClient, margins);
    return label;
}

TQor_Button *TFormParts::CreateButton(QWidget *parent, const QRect &geometry,
                                      const TQor_CanvasStyleValues &client)
{
    auto *button = new TQor_Button(parent);
    button->setGeometry(geometry);
    button->ClientStyle().Apply(client);
    button->MouseStyle().Apply(MirroredStyle(WindowColors::HoverFace, WindowColors::HoverShade,
                                             WindowColors::HoverBorder, 1, gVertical, sMouseVesk));
    button->PressStyle().Apply(MirroredStyle(WindowColors::PressedFace, WindowColors::PressedShade,
                                             WindowColors::PressedBorder, 1, gVertical, sPressButtonVista));
    button->GlyphStyle().SetVisible(true);
    button->GlyphStyle().SetPosition(gpCenter);
    button->GlyphStyle().SetMargin(0);
    return button;
}

// A shortcut, not a key handler: it is asked before the focused text box, which would take
// Ctrl+Enter as a line break.
void TFormParts::ClickOnKeys(TQor_Button &button, std::initializer_list<QKeySequence> keys)
{
    // The window is looked up once, here, so the button must already sit in its final window when
    // this is called.
    auto *shortcut = new QShortcut(button.window());
    shortcut->setKeys(keys);
    shortcut->setContext(Qt::WindowShortcut);
    // The button is also the connection's context object: when it is destroyed the connection goes
    // too, and the captured reference is not used afterwards.
    QObject::connect(shortcut, &QShortcut::activated, &button, [&button] { button.Click(); });
}

TQor_CanvasStyleValues TFormParts::MirroredStyle(TColor color, TColor colorTo, TColor borderColor,
                                                 int borderWidth, TQor_Gradient gradient, TQor_Styler styler)
{
    // Designated initializers must follow the order in which the struct declares its members;
    // members not named here keep their defaults.
    return {.Color = color,
            .ColorTo = colorTo,
            .ColorMirror = colorTo,
            .ColorMirrorTo = color,
            .BorderStyle = {.Color = borderColor, .Width = borderWidth},
            .Gradient = gradient,
            .Styler = styler,
            .Rounded = true,
            .Ellipse = 10};
}

void TFormParts::SetBackground(QWidget &widget, TColor color)
{
    // Reduced to plain RGB before the three channels are read from it.
    const TColor rgb = ColorToRGB(color);
    // Works on a copy of the widget's current palette, so every role other than Base keeps its
    // colour.
    QPalette palette = widget.palette();
    palette.setColor(QPalette::Base, QColor(RedOf(rgb), GreenOf(rgb), BlueOf(rgb)));
    widget.setPalette(palette);
}

void TFormParts::NameControls(std::initializer_list<std::pair<QObject *, const char *>> controls)
{
    // Each pointer is dereferenced, so all the listed controls must have been created before the
    // call.
    for (const auto &[control, name] : controls)
        control->setObjectName(name);
}

namespace {

// How long the window manager may take to settle its own choice of focus after a window closed.
constexpr int SettleMs = 300;

// Does nothing when a window of the program is already active, so a notification that took the
// focus in the meantime keeps it, and the second asking changes nothing if the first one worked.
void activateWhileNoneIs(QWidget &optionsWindow)
{
    if (!optionsWindow.isVisible() || QApplication::activeWindow())
        return;
    optionsWindow.raise();
    optionsWindow.activateWindow();
}

} // namespace

// Asked once the event loop is back, and again once the window manager had time to settle: its
// own choice of focus for the closing window (often none) may come after the first asking.
void TFormParts::ReturnFocus(QWidget &optionsWindow)
{
    // The options window is the timers' context object, so a call still pending when it is
    // destroyed is dropped and its reference is not used.
    for (const int delay : {0, SettleMs})
        QTimer::singleShot(delay, &optionsWindow, [&optionsWindow] { activateWhileNoneIs(optionsWindow); });
}
