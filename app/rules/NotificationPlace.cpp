/*
 * Cascades windows diagonally from the centre of the screen. PlaceCount tells how many places fit,
 * FreePlace picks a place number, and TopLeft turns that number into a corner.
 */
#include "NotificationPlace.h"

#include <algorithm>

namespace {

TNotificationPlace::TCorner centre(const TScreenArea &screen, int width, int height)
{
    return {screen.Left + std::max(0, (screen.Width - width) / 2),
            screen.Top + std::max(0, (screen.Height - height) / 2)};
}

} // namespace

int TNotificationPlace::PlaceCount(const TScreenArea &screen, int width, int height)
{
    const TCorner first = centre(screen, width, height);
    // A 400 by 200 window on a 1000 by 800 screen leaves 300 pixels both ways: 12 steps of 24, so
    // 13 places.
    const int roomRight = screen.Left + screen.Width - (first.X + width);
    const int roomBelow = screen.Top + screen.Height - (first.Y + height);
    return 1 + std::max(0, std::min(roomRight, roomBelow) / Step);
}

int TNotificationPlace::FreePlace(std::span<const int> taken, int placeCount)
{
    for (int place = 0; place < placeCount; ++place)
        if (std::find(taken.begin(), taken.end(), place) == taken.end())
            return place;
    // With all of 3 places taken once, the next window gets 3 % 3 = 0. placeCount must be above
    // zero.
    return static_cast<int>(taken.size()) % placeCount;
}

TNotificationPlace::TCorner TNotificationPlace::TopLeft(int place, const TScreenArea &screen, int width,
                                                        int height)
{
    const TCorner first = centre(screen, width, height);
    const int steps = place % PlaceCount(screen, width, height);
    return {first.X + steps * Step, first.Y + steps * Step};
}
