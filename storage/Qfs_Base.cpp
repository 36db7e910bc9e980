#include "Qfs_Base.h"

TQfs_SystemEvent TQfs_Base::SystemEvent() const
{
    const std::lock_guard guard(m_eventSection);
    return m_systemEvent;
}

void TQfs_Base::SetSystemEvent(TQfs_SystemEvent handler)
{
    const std::lock_guard guard(m_eventSection);
    m_systemEvent = std::move(handler);
}

void TQfs_Base::ReportEvent(TEventSender eSender, TEventType eType, std::uint16_t eCode,
                            const std::string &eParams)
{
    const std::lock_guard guard(m_eventSection);
    // A handler may assign a new handler while it runs; the running one must outlive that.
    const TQfs_SystemEvent handler = m_systemEvent;
    if (handler)
        handler(this, eSender, eType, eCode, eParams);
}
