#pragma once

#include <QObject>
#include <cstdint>
#include <functional>
#include <string>

struct ca_context;

// The desktop's event sounds: an event of the freedesktop sound theme (such as
// "alarm-clock-elapsed") played through libcanberra, which follows the user's sound theme and
// sound server. Playing never waits for the sound to end. Without a sound server, a device or the
// theme, nothing is heard; the user is not told, the veskclock.sound log says why.
//
// The sound server's connection, with the thread libcanberra keeps for it, lives as long as the
// object: make one for as long as sounds are wanted.
class TEventSound
{
public:
    // applicationName is how the sound server lists the program.
    explicit TEventSound(const std::string &applicationName);
    // Cuts a sound that still plays short and closes the connection; its thread ends with it.
    ~TEventSound();
    TEventSound(const TEventSound &) = delete;
    TEventSound &operator=(const TEventSound &) = delete;

    // Starts the theme's sound for the event once and returns; whether it could be started. The
    // description is what the sound server shows for it. onEnded, when given, is called in the
    // thread that made this object, from its event loop, once the sound has played to its end;
    // not for a sound that failed or was cut short.
    bool Play(const std::string &eventId, const std::string &description, std::function<void()> onEnded = {});

private:
    static void finished(ca_context *context, std::uint32_t id, int error, void *self);

    // None when libcanberra could not set up a context: the program is then silent.
    ca_context *m_context = nullptr;
    std::function<void()> m_onEnded;
    // Where libcanberra's thread hands the end of a sound over; what it handed over and this
    // object have not yet taken goes with it.
    QObject m_receiver;
};
