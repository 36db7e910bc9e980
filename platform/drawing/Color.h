#pragma once

#include <cstdint>

// A colour as stored in window tables: 0x00BBGGRR with red in the low byte.
// Negative values name system colours and become RGB through ColorToRGB.
using TColor = std::int32_t;

inline constexpr TColor clNone = 0x1FFFFFFF;
inline constexpr TColor clBlack = 0x000000;
inline constexpr TColor clMaroon = 0x000080;
inline constexpr TColor clGreen = 0x008000;
inline constexpr TColor clGray = 0x808080;
inline constexpr TColor clSilver = 0xC0C0C0;
inline constexpr TColor clRed = 0x0000FF;
inline constexpr TColor clLime = 0x00FF00;
inline constexpr TColor clBlue = 0xFF0000;
inline constexpr TColor clWhite = 0xFFFFFF;

// System colours, as the window tables store them.
inline constexpr TColor clBtnFace = static_cast<TColor>(0x8000000F);
inline constexpr TColor clWindow = static_cast<TColor>(0x80000005);
inline constexpr TColor clWindowText = static_cast<TColor>(0x80000008);
inline constexpr TColor clHighlight = static_cast<TColor>(0x8000000D);
inline constexpr TColor clHighlightText = static_cast<TColor>(0x8000000E);

// Turns a system colour into its RGB value; other colours pass unchanged (high byte cleared).
TColor ColorToRGB(TColor color);

inline constexpr int RedOf(TColor color)
{
    return color & 0xFF;
}
inline constexpr int GreenOf(TColor color)
{
    return (color >> 8) & 0xFF;
}
inline constexpr int BlueOf(TColor color)
{
    return (color >> 16) & 0xFF;
}
inline constexpr TColor RGBColor(int red, int green, int blue)
{
    return red | (green << 8) | (blue << 16);
}
