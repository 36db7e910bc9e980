#pragma once

#include "Qfs_Critical.h"
#include "Qfs_Event.h"

#include <cstdint>
#include <string>

// Base of the storage components: passes every report to one SystemEvent receiver, one report at
// a time, whichever thread raises it.
class TQfs_Base
{
public:
    TQfs_Base() = default;
    virtual ~TQfs_Base() = default;
    TQfs_Base(const TQfs_Base &) = delete;
    TQfs_Base &operator=(const TQfs_Base &) = delete;

    TQfs_SystemEvent SystemEvent() const;
    void SetSystemEvent(TQfs_SystemEvent handler);

    // Calls SystemEvent, when assigned, with this component as sender, holding the event lock for
    // the whole call. A handler's exception passes to the caller; the lock is released all the same.
    void ReportEvent(TEventSender eSender, TEventType eType, std::uint16_t eCode, const std::string &eParams);

private:
    mutable TQfs_Critical m_eventSection;
    TQfs_SystemEvent m_systemEvent;
};
