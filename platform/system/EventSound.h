#pragma once

#include <QObject>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

class TCanberraLibrary;
struct ca_context;

// The desktop's sounds: an event of the freedesktop sound theme (such as "alarm-clock-elapsed") or
// a sound file played through libcanberra, which follows the user's sound theme and sound server
// and reads Ogg Vorbis and WAV. Playing never waits for the sound to end. Without a sound server,
// a device or the sound, nothing is heard; the veskclock.sound log says why.
//
// The sound server's connection, with the thread libcanberra keeps for it, lives as long as the
// object: make one for as long as sounds are wanted. libcanberra itself is loaded when the first
// such object is made (TCanberraLibrary).
class TEventSound
{
public:
    // applicationName is how the sound server lists the program.
    explicit TEventSound(const std::string &applicationName);
    // Cuts a sound that still plays short and closes the connection; its thread ends with it.
    ~TEventSound();
    TEventSound(const TEventSound &) = delete;
    TEventSound &operator=(const TEventSound &) = delete;

    // A sound to play and the stream it plays in.
    struct TSound
    {
        // The theme's sound of this name, played when FileName is empty.
        std::string EventId{};
        // The absolute path of a sound file.
        std::string FileName{};
        // What the sound server shows for the sound and names its stream by.
        std::string Description{};
        // The stream's role (media.role), by which the server and its panels group streams.
        std::string Role = "event";
        // The stream's volume in dB on the server's scale; none leaves it to the server.
        std::optional<double> VolumeDb{};
        // Further properties of the stream.
        std::vector<std::pair<std::string, std::string>> Properties{};
    };

    // Starts the sound once and returns; whether it could be started. onEnded, when given, is
    // called in the thread that made this object, from its event loop, once the sound has played
    // to its end; not for a sound that failed or was cut short.
    bool Play(const TSound &sound, std::function<void()> onEnded = {});

private:
    static void finished(ca_context *context, std::uint32_t id, int error, void *self);

    // None when libcanberra is not installed; the program is then silent.
    const TCanberraLibrary *m_library = nullptr;
    // None when libcanberra could not set up a context: the program is then silent.
    ca_context *m_context = nullptr;
    std::function<void()> m_onEnded;
    // Where libcanberra's thread hands the end of a sound over; what it handed over and this
    // object have not yet taken goes with it.
    QObject m_receiver;
};
