#pragma once

#include "Qor_InfoStyle.h"
#include "TextMeasure.h"

#include <string>

// A caption as finally drawn: its text, its drawing point and its measured size.
struct TQor_CaptionLayout
{
    std::string Text;
    int X = 0;
    int Y = 0;
    int Width = 0;
    int Height = 0;
    bool Shortened = false;
};

// The caption arithmetic that panels, buttons and column buttons share, as pure functions of a
// text measure.
class TQor_Caption
{
public:
    // Shortens text that is wider than fitWidth: characters go from its end until "...", the rest
    // and 2 pixels are narrower than cutWidth, and "..." is appended. When "..." itself is not
    // narrower than fitWidth the result is "....". measuredWidth is the width the first test
    // uses (a column measures its stored text, which may differ from the text shown).
    static TQor_CaptionLayout Shorten(const TTextMeasure &measure, std::string text, int measuredWidth,
                                      int fitWidth, int cutWidth);

    // Lays out a control's caption: shortened (when the style collapses) past fitWidth, placed by
    // the style's position and margin in a control of width x height, one pixel further right
    // when shortened.
    static TQor_CaptionLayout Layout(const TTextMeasure &measure, const TQor_InfoStyle &style, int width,
                                     int height, int fitWidth);
};
