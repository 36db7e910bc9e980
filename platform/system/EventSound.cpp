#include "EventSound.h"

#include <canberra.h>

TEventSound::TEventSound(const std::string &applicationName)
{
    if (ca_context_create(&m_context) != CA_SUCCESS) {
        m_context = nullptr;
        return;
    }
    ca_context_change_props(m_context, CA_PROP_APPLICATION_NAME, applicationName.c_str(), nullptr);
}

TEventSound::~TEventSound()
{
    if (m_context)
        ca_context_destroy(m_context);
}

// The context connects to the sound server at the first sound, not at start, and tries again at
// each sound while it has none: a sound server that comes up after the program is still heard.
bool TEventSound::Play(const std::string &eventId, const std::string &description)
{
    if (!m_context)
        return false;
    return ca_context_play(m_context, 0, CA_PROP_EVENT_ID, eventId.c_str(), CA_PROP_EVENT_DESCRIPTION,
                           description.c_str(), nullptr) == CA_SUCCESS;
}
