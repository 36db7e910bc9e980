#pragma once

#include <string_view>

// The display's built-in 8 x 8 glyph of a Windows-1251 character code, as a glyph text: 64 characters
// "0" or "1", eight dot columns from the left, each column read from the top row down. Codes 0 to 32
// have no built-in glyph and give an empty view; the display gives the space its blank column itself.
std::string_view BuiltInGlyph(unsigned char code);
