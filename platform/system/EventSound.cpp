#include "EventSound.h"

#include "SystemLog.h"

#include <canberra.h>

TEventSound::TEventSound(const std::string &applicationName)
{
    if (const int created = ca_context_create(&m_context); created != CA_SUCCESS) {
        qCWarning(lcSound, "no sound: %s", ca_strerror(created));
        m_context = nullptr;
        return;
    }
    ca_context_change_props(m_context, CA_PROP_APPLICATION_NAME, applicationName.c_str(), nullptr);
}

// Destroying the context ends libcanberra's thread before it returns, so no end of a sound comes
// after it; the sounds it cuts short report so, and those reports are not ends.
TEventSound::~TEventSound()
{
    if (m_context)
        ca_context_destroy(m_context);
}

// The context connects to the sound server at the first sound, not when it is made, and tries
// again at each sound while it has none: a sound server that comes up later is still heard.
bool TEventSound::Play(const std::string &eventId, const std::string &description,
                       std::function<void()> onEnded)
{
    if (!m_context)
        return false;
    m_onEnded = std::move(onEnded);
    ca_proplist *properties = nullptr;
    if (const int created = ca_proplist_create(&properties); created != CA_SUCCESS) {
        qCWarning(lcSound, "%s not played: %s", eventId.c_str(), ca_strerror(created));
        return false;
    }
    ca_proplist_sets(properties, CA_PROP_EVENT_ID, eventId.c_str());
    ca_proplist_sets(properties, CA_PROP_EVENT_DESCRIPTION, description.c_str());
    const int played = ca_context_play_full(m_context, 0, properties, &TEventSound::finished, this);
    ca_proplist_destroy(properties);
    if (played != CA_SUCCESS)
        qCWarning(lcSound, "%s not played: %s", eventId.c_str(), ca_strerror(played));
    return played == CA_SUCCESS;
}

// Called in libcanberra's own thread: the end goes to this object's thread through its event loop.
void TEventSound::finished(ca_context *, std::uint32_t, int error, void *self)
{
    if (error != CA_SUCCESS) {
        // A sound cut short on purpose says CA_ERROR_CANCELED; any other error is the sound's.
        if (error != CA_ERROR_CANCELED)
            qCDebug(lcSound, "a sound ended early: %s", ca_strerror(error));
        return;
    }
    auto *sound = static_cast<TEventSound *>(self);
    QMetaObject::invokeMethod(
        &sound->m_receiver,
        [sound] {
            // What the end starts may let go of this object, and of its m_onEnded with it.
            if (const std::function<void()> onEnded = sound->m_onEnded)
                onEnded();
        },
        Qt::QueuedConnection);
}
