#pragma once

#include <string>

struct ca_context;

// The desktop's event sounds: an event of the freedesktop sound theme (such as
// "alarm-clock-elapsed") played through libcanberra, which follows the user's sound theme and
// sound server. Playing never waits for the sound to end. Without a sound server, a device or the
// theme, nothing is heard and nothing is reported.
class TEventSound
{
public:
    // applicationName is how the sound server lists the program.
    explicit TEventSound(const std::string &applicationName);
    ~TEventSound();
    TEventSound(const TEventSound &) = delete;
    TEventSound &operator=(const TEventSound &) = delete;

    // Starts the theme's sound for the event once and returns; whether it could be started. The
    // description is what the sound server shows for it.
    bool Play(const std::string &eventId, const std::string &description);

private:
    // None when libcanberra could not set up a context: the program is then silent.
    ca_context *m_context = nullptr;
};
