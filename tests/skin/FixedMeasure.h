#pragma once

#include "TextMeasure.h"

// A font in which every character, the full stop included, is 6 pixels wide and 13 high.
class FixedMeasure : public TTextMeasure
{
public:
    int TextWidth(std::string_view text) const override { return 6 * static_cast<int>(text.size()); }
    int TextHeight(std::string_view) const override { return 13; }
};
