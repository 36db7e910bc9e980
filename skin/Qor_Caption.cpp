/*
 * Decides what text a caption shows and where it is drawn, working only from the measure, style
 * and sizes passed in. Layout chooses the text, through Shorten when the style collapses, then
 * measures the result and places it. The column panel calls Shorten directly and does its own
 * placing.
 */
#include "Qor_Caption.h"

namespace {

constexpr const char *kEllipsis = "...";

} // namespace

TQor_CaptionLayout TQor_Caption::Shorten(const TTextMeasure &measure, std::string text, int measuredWidth,
                                         int fitWidth, int cutWidth)
{
    TQor_CaptionLayout result;
    if (measuredWidth <= fitWidth) {
        result.Text = std::move(text);
        return result;
    }
    const int ellipsisWidth = measure.TextWidth(kEllipsis);
    if (ellipsisWidth < fitWidth) {
        // The first pass uses the caller's width; text itself is measured once a character has
        // gone. At 6 pixels a character "..." takes 18, so a cutWidth of 90 leaves 11 characters:
        // 18 + 66 + 2 = 86.
        int width = measuredWidth;
        while (!text.empty() && ellipsisWidth + width + 2 >= cutWidth) {
            text.pop_back();
            width = measure.TextWidth(text);
        }
    } else {
        // Assigning the literal itself makes GCC 12's optimiser warn (-Wrestrict) about an
        // overlapping copy that cannot happen.
        text.assign(1, '.');
    }
    result.Text = text + kEllipsis;
    result.Shortened = true;
    return result;
}

TQor_CaptionLayout TQor_Caption::Layout(const TTextMeasure &measure, const TQor_InfoStyle &style, int width,
                                        int height, int fitWidth)
{
    TQor_CaptionLayout layout;
    if (style.Collapse())
        layout = Shorten(measure, style.Text(), measure.TextWidth(style.Text()), fitWidth, width - 10);
    else
        layout.Text = style.Text();
    // Measured after shortening, because the placing below needs the size of the text really
    // drawn.
    layout.Width = measure.TextWidth(layout.Text);
    layout.Height = measure.TextHeight(layout.Text);
    const int margin = style.Margin();
    layout.X = width / 2 - layout.Width / 2;
    layout.Y = height / 2 - layout.Height / 2;
    // Both coordinates start out centred and a position replaces just one: ipLeft keeps the
    // centred Y.
    switch (style.Position()) {
    case ipLeft:
        layout.X = margin;
        break;
    case ipRight:
        layout.X = width - layout.Width - margin;
        break;
    case ipTop:
        layout.Y = margin;
        break;
    case ipBottom:
        layout.Y = height - layout.Height - margin;
        break;
    case ipCenter:
        break;
    }
    if (layout.Shortened)
        layout.X += 1;
    return layout;
}
