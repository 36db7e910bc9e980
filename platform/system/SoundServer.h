#pragma once

#include <QObject>
#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <vector>

class TPulseLibrary;
struct pa_context;
struct pa_ext_stream_restore_info;
struct pa_server_info;
struct pa_sink_info;
struct pa_sink_input_info;
struct pa_threaded_mainloop;

// What the sound server says about where an alarm goes, as its own sound panel shows it.
struct TSoundServerState
{
    // A stream's volume kept by the server for the streams of a role.
    struct TStream
    {
        double Percent = 100.0;
        bool Muted = false;

        bool operator==(const TStream &) const = default;
    };

    // Empty when the server answered; else why not, in words for the user.
    std::string Problem{};
    // The description of the output (the default sink) sounds go to.
    std::string Output{};
    // Its loudest channel in percent, as sound panels count percent.
    double OutputPercent = 100.0;
    bool OutputMuted = false;
    // The volume the server restores for streams of the role alarm; none when it keeps none.
    std::optional<TStream> AlarmStream{};

    // The server gave no answer within the time it was given; Problem says so.
    bool TimedOut = false;

    bool operator==(const TSoundServerState &) const = default;
};

// A connection to the PulseAudio sound server (or PipeWire's PulseAudio service) through libpulse,
// run on libpulse's own thread, so that the clock never waits for the server: it tells what the
// server says (TSoundServerState) and sets the volume of a playing stream. libpulse is loaded and
// the server asked at the first connection; the server is never started for it. The connection
// and its thread live as long as the object.
class TSoundServer
{
public:
    // The server's name of the volume it keeps for the streams of the role alarm.
    static constexpr const char *AlarmRoleEntry = "sink-input-by-media-role:alarm";

    TSoundServer();
    ~TSoundServer();
    TSoundServer(const TSoundServer &) = delete;
    TSoundServer &operator=(const TSoundServer &) = delete;

    // Asks the server; onState is called once, in the thread that made this object, from its
    // event loop: with what the server said, or within the limit with why it did not answer.
    void Look(std::chrono::milliseconds limit, std::function<void(const TSoundServerState &)> onState);
    // How long --status and the options window wait for the server.
    static constexpr std::chrono::milliseconds StatusPatience{2000};

    // Sets the volume, in dB on the server's scale, of the playing streams whose property key
    // holds value. Nothing happens without a connection or such a stream.
    void SetStreamVolume(const std::string &key, const std::string &value, double dB);

    // The server's state for a program without an event loop: waits for it at most limit.
    static TSoundServerState LookNow(std::chrono::milliseconds limit);

private:
    using TAnswer = std::function<void(const TSoundServerState &)>;

    // The answer is called in libpulse's thread.
    void ask(TAnswer answer);
    void startLook();
    void answerAll(const TSoundServerState &state);
    std::string contextProblem() const;

    static void stateChanged(pa_context *context, void *self);
    static void serverInfo(pa_context *context, const pa_server_info *info, void *self);
    static void sinkInfo(pa_context *context, const pa_sink_info *info, int eol, void *self);
    static void restoreInfo(pa_context *context, const pa_ext_stream_restore_info *info, int eol, void *self);
    static void streamInfo(pa_context *context, const pa_sink_input_info *info, int eol, void *self);

    const TPulseLibrary *m_pulse = nullptr;
    pa_threaded_mainloop *m_loop = nullptr;
    pa_context *m_context = nullptr;
    // Why there is no connection, when that was known at the start.
    std::string m_failure;

    // Held by libpulse's thread, or under its lock.
    std::vector<TAnswer> m_waiting;
    bool m_looking = false;
    TSoundServerState m_state;
    std::string m_volumeKey;
    std::string m_volumeValue;
    double m_volumeDb = 0.0;

    // Where libpulse's thread hands an answer over to the thread that made the object.
    QObject m_receiver;
};
