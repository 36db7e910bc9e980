#pragma once

#include <string_view>

// Measures single-byte text for layout arithmetic. A canvas measures with its font;
// tests measure with a fixed width per character.
class TTextMeasure
{
public:
    virtual ~TTextMeasure() = default;
    virtual int TextWidth(std::string_view text) const = 0;
    virtual int TextHeight(std::string_view text) const = 0;
};
