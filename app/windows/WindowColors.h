#pragma once

#include "Color.h"

// The colours of the program's windows, as their stored descriptions give them (0x00BBGGRR).
// Each window has a face colour, a shade its gradients run to and a border colour.
namespace WindowColors {

constexpr TColor OptionsFace = 15004132;
constexpr TColor OptionsShade = 11852468;
constexpr TColor OptionsBorder = 10407838;

constexpr TColor EditorFace = 15201020;
constexpr TColor EditorShade = 11656951;
constexpr TColor EditorBorder = 11654135;

constexpr TColor NotificationFace = 13816552;
constexpr TColor NotificationShade = 11656951;
constexpr TColor NotificationBorder = 9013700;
constexpr TColor NotificationPanelBorder = 6184623;
constexpr TColor NotificationCaptionShade = 9671636;
constexpr TColor NotificationCaptionBorder = 8289999;
constexpr TColor NotificationButtonFace = 15724527;
constexpr TColor NotificationButtonShade = 13160660;

// Every window's buttons under the mouse and while pressed.
constexpr TColor HoverFace = 13432063;
constexpr TColor HoverShade = 9556223;
constexpr TColor HoverBorder = 9552095;
constexpr TColor PressedFace = 5149182;
constexpr TColor PressedShade = 9556991;
constexpr TColor PressedBorder = 7293771;

} // namespace WindowColors
