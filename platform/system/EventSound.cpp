#include "EventSound.h"

#include "CanberraLibrary.h"
#include "SystemLog.h"

#include <cstdio>

TEventSound::TEventSound(const std::string &applicationName) : m_library(TCanberraLibrary::Get())
{
    if (!m_library)
        return;
    if (const int created = m_library->context_create(&m_context); created != CA_SUCCESS) {
        qCWarning(lcSound, "no sound: %s", m_library->strerror(created));
        m_context = nullptr;
        return;
    }
    m_library->context_change_props(m_context, CA_PROP_APPLICATION_NAME, applicationName.c_str(), nullptr);
}

// Destroying the context ends libcanberra's thread before it returns, so no end of a sound comes
// after it; the sounds it cuts short report so, and those reports are not ends.
TEventSound::~TEventSound()
{
    if (m_context)
        m_library->context_destroy(m_context);
}

// The context connects to the sound server at the first sound, not when it is made, and tries
// again at each sound while it has none: a sound server that comes up later is still heard.
bool TEventSound::Play(const TSound &sound, std::function<void()> onEnded)
{
    const std::string &shown = sound.FileName.empty() ? sound.EventId : sound.FileName;
    if (!m_context)
        return false;
    m_onEnded = std::move(onEnded);
    ca_proplist *properties = nullptr;
    if (const int created = m_library->proplist_create(&properties); created != CA_SUCCESS) {
        qCWarning(lcSound, "%s not played: %s", shown.c_str(), m_library->strerror(created));
        return false;
    }
    if (sound.FileName.empty())
        m_library->proplist_sets(properties, CA_PROP_EVENT_ID, sound.EventId.c_str());
    else
        m_library->proplist_sets(properties, CA_PROP_MEDIA_FILENAME, sound.FileName.c_str());
    m_library->proplist_sets(properties, CA_PROP_EVENT_DESCRIPTION, sound.Description.c_str());
    m_library->proplist_sets(properties, CA_PROP_MEDIA_NAME, sound.Description.c_str());
    m_library->proplist_sets(properties, CA_PROP_MEDIA_ROLE, sound.Role.c_str());
    if (sound.VolumeDb) {
        // libcanberra reads the number with strtod, in the same locale as snprintf writes it.
        char volume[32];
        std::snprintf(volume, sizeof volume, "%.2f", *sound.VolumeDb);
        m_library->proplist_sets(properties, CA_PROP_CANBERRA_VOLUME, volume);
    }
    for (const auto &[key, value] : sound.Properties)
        m_library->proplist_sets(properties, key.c_str(), value.c_str());
    const int played = m_library->context_play_full(m_context, 0, properties, &TEventSound::finished, this);
    m_library->proplist_destroy(properties);
    if (played != CA_SUCCESS)
        qCWarning(lcSound, "%s not played: %s", shown.c_str(), m_library->strerror(played));
    return played == CA_SUCCESS;
}

// Called in libcanberra's own thread: the end goes to this object's thread through its event loop.
void TEventSound::finished(ca_context *, std::uint32_t, int error, void *self)
{
    auto *sound = static_cast<TEventSound *>(self);
    if (error != CA_SUCCESS) {
        // A sound cut short on purpose says CA_ERROR_CANCELED; any other error is the sound's.
        if (error != CA_ERROR_CANCELED)
            qCDebug(lcSound, "a sound ended early: %s", sound->m_library->strerror(error));
        return;
    }
    QMetaObject::invokeMethod(
        &sound->m_receiver,
        [sound] {
            // What the end starts may let go of this object, and of its m_onEnded with it.
            if (const std::function<void()> onEnded = sound->m_onEnded)
                onEnded();
        },
        Qt::QueuedConnection);
}
