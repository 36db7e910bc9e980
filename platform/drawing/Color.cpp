#include "Color.h"

namespace {

// The classic light desktop scheme: what the windows were designed against.
TColor systemColor(int index)
{
    switch (index) {
    case 0x05: // window background
        return clWhite;
    case 0x08: // window text
    case 0x12: // button text
        return clBlack;
    case 0x0D: // highlight
        return RGBColor(0x31, 0x6A, 0xC5);
    case 0x0E: // highlight text
        return clWhite;
    case 0x10: // button shadow
    case 0x11: // grey text
        return clGray;
    case 0x14: // button highlight
        return clWhite;
    default: // button face and everything else
        return RGBColor(0xEC, 0xE9, 0xD8);
    }
}

} // namespace

TColor ColorToRGB(TColor color)
{
    if (color < 0)
        return systemColor(color & 0xFF);
    return color & 0x00FFFFFF;
}
