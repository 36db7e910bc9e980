#pragma once

#include <span>

// A rectangle of the screen: its top-left corner and its size, in pixels.
struct TScreenArea
{
    int Left = 0;
    int Top = 0;
    int Width = 0;
    int Height = 0;
};

// Where notification windows open so that every one of them shows: the first at the centre of
// the screen, each further one a step down and to the right of the one before, and back at the
// centre before a window would reach past the screen's right or bottom edge.
class TNotificationPlace
{
public:
    static constexpr int Step = 24;

    struct TCorner
    {
        int X = 0;
        int Y = 0;
        bool operator==(const TCorner &) const = default;
    };

    // How many places a window of this size has on the screen: the centre and every step after
    // it that keeps the whole window on the screen; always at least the centre.
    static int PlaceCount(const TScreenArea &screen, int width, int height);
    // The place of a new window while the open ones hold the places taken: the first free one,
    // or, with every place taken, the one the count of open windows comes round to.
    static int FreePlace(std::span<const int> taken, int placeCount);
    // The top-left corner of a window at a place; a window larger than the screen keeps its
    // corner on the screen.
    static TCorner TopLeft(int place, const TScreenArea &screen, int width, int height);
};
