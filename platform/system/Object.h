#pragma once

#include <functional>

// The root of everything that can be the sender of an event.
class TObject
{
public:
    virtual ~TObject() = default;
};

// An event handler called with its sender; called only when assigned.
using TNotifyEvent = std::function<void(TObject *Sender)>;
