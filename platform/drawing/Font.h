#pragma once

#include "Color.h"

#include <QFont>
#include <string>

// A font as window tables describe it. A negative Height is the character height in pixels
// (-11 is an 11-pixel font); a positive one is taken as the pixel height as well.
class TFont
{
public:
    std::string Name = "Tahoma";
    int Height = -11;
    TColor Color = clWindowText;
    bool Bold = false;
    bool Italic = false;
    bool Underline = false;

    // The first call also makes "Tahoma" resolve (see registerFallbackFonts).
    QFont ToQFont() const;
    friend bool operator==(const TFont &, const TFont &) = default;

private:
    // Registers the Tahoma-metric files of fonts-wine when fontconfig does not know the family;
    // without them Qt falls back to its sans font.
    static void registerFallbackFonts();
};
