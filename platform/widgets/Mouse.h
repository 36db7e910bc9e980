#pragma once

#include "Object.h"

#include <Qt>
#include <functional>

// The mouse button an event concerns.
enum TMouseButton
{
    mbLeft,
    mbRight,
    mbMiddle
};

// A mouse event handler: sender, button and the position in the sender's client coordinates.
using TMouseEvent = std::function<void(TObject *Sender, TMouseButton Button, int X, int Y)>;
// A mouse move handler: sender and the position in the sender's client coordinates.
using TMouseMoveEvent = std::function<void(TObject *Sender, int X, int Y)>;

// The button of a Qt mouse event; buttons beyond the three count as the middle one.
inline TMouseButton MouseButtonOf(Qt::MouseButton button)
{
    switch (button) {
    case Qt::LeftButton:
        return mbLeft;
    case Qt::RightButton:
        return mbRight;
    default:
        return mbMiddle;
    }
}
