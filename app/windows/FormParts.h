#pragma once

#include "AlignLayout.h"
#include "Color.h"
#include "Qor_CanvasStyle.h"

#include <QKeySequence>
#include <QRect>
#include <initializer_list>
#include <string>
#include <utility>

class TEdit;
class TForm;
class TLabel;
class TMemo;
class TQor_ColumnPanel;
class TQor_Button;
class TQor_FormStyler;
class TQor_Panel;
class QObject;
class QWidget;

// The pieces the program's three windows share, set up as their stored descriptions give them:
// each window has a skinned caption bar, framed column panels holding text boxes, and buttons
// that light up alike under the mouse.
class TFormParts
{
public:
    // Caption, client size and colour of a window that has no taskbar entry and opens at the
    // primary screen's centre. The window sets no font for its children: each text control gets its own,
    // so building the options window, which has none, does not load the font system before the
    // clock strip shows.
    static void SetupForm(TForm &form, const std::string &caption, int width, int height, TColor color);
    // The rounded outline every window has: reshaped, corner ellipse 10, a 2-pixel border, not
    // dragged by its surface.
    static TQor_FormStyler *CreateFormStyler(TForm &form, TColor clientColor, TColor borderColor);

    // The caption bar docked at the top (height 29, margins 5): a bold Tahoma -13 caption centred
    // with margin 6, shortened when it does not fit; dragging it moves the window.
    static TQor_Panel *CreateCaptionPanel(TAlignLayout &layout, QWidget *parent, const std::string &caption,
                                          const TQor_CanvasStyleValues &style);
    // A panel showing a caption in a Tahoma font, centred with margin 6, shortened when needed.
    static void SetupPanelCaption(TQor_Panel &panel, const std::string &caption, int fontHeight, bool bold);

    // A framed panel with one titled column at its left, at a fixed place; it does not react to
    // the mouse.
    static TQor_ColumnPanel *CreateColumnPanel(QWidget *parent, const std::string &columnText, int columnSize,
                                               const QRect &geometry, const TQor_CanvasStyleValues &style);
    // The borderless Tahoma -13 text box that fills a column panel right of its column.
    static TMemo *CreateColumnMemo(TQor_ColumnPanel &panel, int maxLength);
    // A borderless Tahoma -13 one-line text box at a place in a column panel.
    static TEdit *CreateColumnEdit(TQor_ColumnPanel &panel, const QRect &geometry, int maxLength);
    // A Tahoma -11 caption at a place in a column panel, left-aligned on one line.
    static TLabel *CreateColumnLabel(TQor_ColumnPanel &panel, const QRect &geometry);
    // The centred, word-wrapped "Execute program" caption over the left of a column panel.
    static TLabel *CreateSelectLabel(TQor_ColumnPanel &panel, TMargins margins);

    // A button at a fixed place with the given look in its normal state and the shared looks
    // under the mouse and while pressed; its figure or glyph is centred.
    static TQor_Button *CreateButton(QWidget *parent, const QRect &geometry,
                                     const TQor_CanvasStyleValues &client);

    // While the button's window is active, each of the keys does what a click on the button
    // does.
    static void ClickOnKeys(TQor_Button &button, std::initializer_list<QKeySequence> keys);

    // A style rounded with ellipse 10, framed on all four sides, whose mirrored half runs back
    // from ColorTo to Color: the look of most of the windows' parts.
    static TQor_CanvasStyleValues MirroredStyle(TColor color, TColor colorTo, TColor borderColor,
                                                int borderWidth, TQor_Gradient gradient, TQor_Styler styler);
    // Gives each control its name from the window's description as its object name, by which
    // tests and tools find it.
    static void NameControls(std::initializer_list<std::pair<QObject *, const char *>> controls);
    // Sets a text box's background to a colour of the program's own.
    static void SetBackground(QWidget &widget, TColor color);
    // A window of the program that closes hands the focus on to the options window when that
    // shows: the window manager would give it to no window, where no key reaches the program.
    static void ReturnFocus(QWidget &optionsWindow);
};
