/*
 * Runs a libpulse connection on its own thread and gathers its callbacks into one
 * TSoundServerState. An ask waits in m_waiting until the context is ready; then startLook requests
 * the server info, serverInfo the default sink, sinkInfo the kept stream volumes, and restoreInfo
 * ends the chain with answerAll. Once the thread runs, calls from outside take TLoopLock before
 * touching the chain's state, while the callbacks already run under that lock. Look brings the
 * answer back to the receiver's thread; LookNow blocks on a future instead.
 */
#include "SoundServer.h"

#include "PulseLibrary.h"
#include "SystemLog.h"

#include <QTimer>
#include <future>
#include <memory>
#include <utility>

namespace {

double percentOf(pa_volume_t volume)
{
    // PA_VOLUME_NORM counts as 100 percent, so half of it gives 50 and an amplified volume gives
    // more than 100. Multiplying by 100.0 first keeps the division in floating point.
    return 100.0 * volume / PA_VOLUME_NORM;
}

// Holds libpulse's lock for a call from outside its thread.
class TLoopLock
{
public:
    TLoopLock(const TPulseLibrary &pulse, pa_threaded_mainloop *loop) : m_pulse(pulse), m_loop(loop)
    {
        m_pulse.threaded_mainloop_lock(m_loop);
    }
    ~TLoopLock() { m_pulse.threaded_mainloop_unlock(m_loop); }
    TLoopLock(const TLoopLock &) = delete;
    TLoopLock &operator=(const TLoopLock &) = delete;

private:
    const TPulseLibrary &m_pulse;
    pa_threaded_mainloop *m_loop;
};

} // namespace

// Never spawns a server: a clock that asks must not start one for the user's session.
TSoundServer::TSoundServer() : m_pulse(TPulseLibrary::Get())
{
    if (!m_pulse) {
        m_failure = "the sound server's library libpulse is not installed";
        return;
    }
    m_loop = m_pulse->threaded_mainloop_new();
    m_context = m_pulse->context_new(m_pulse->threaded_mainloop_get_api(m_loop), "VeskClock");
    // The callback is set before connecting and the thread starts last, so no change of state is
    // missed.
    m_pulse->context_set_state_callback(m_context, &TSoundServer::stateChanged, this);
    // m_failure is settled before the thread starts and not written later, which is why ask may
    // read it without the lock.
    if (m_pulse->context_connect(m_context, nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr) < 0)
        m_failure = contextProblem();
    m_pulse->threaded_mainloop_start(m_loop);
}

// Stopping the loop ends its thread, so no callback comes after it.
TSoundServer::~TSoundServer()
{
    if (!m_pulse)
        return;
    m_pulse->threaded_mainloop_stop(m_loop);
    m_pulse->context_disconnect(m_context);
    m_pulse->context_unref(m_context);
    m_pulse->threaded_mainloop_free(m_loop);
}

void TSoundServer::Look(std::chrono::milliseconds limit,
                        std::function<void(const TSoundServerState &)> onState)
{
    // The timer and the server's answer race, and the first one wins. Both run in the receiver's
    // thread, so the shared flag needs no lock.
    auto answered = std::make_shared<bool>(false);
    const auto once = [answered, onState = std::move(onState)](const TSoundServerState &state) {
        if (std::exchange(*answered, true))
            return;
        onState(state);
    };
    QTimer::singleShot(limit, &m_receiver, [once, limit] {
        once({.Problem = "the sound server did not answer within " + std::to_string(limit.count()) + " ms",
              .TimedOut = true});
    });
    // Queued even when ask answers at once, so onState does not run inside Look.
    ask([this, once](const TSoundServerState &state) {
        QMetaObject::invokeMethod(
            &m_receiver, [once, state] { once(state); }, Qt::QueuedConnection);
    });
}

void TSoundServer::SetStreamVolume(const std::string &key, const std::string &value, double dB)
{
    if (!m_pulse)
        return;
    const TLoopLock lock(*m_pulse, m_loop);
    if (m_pulse->context_get_state(m_context) != PA_CONTEXT_READY)
        return;
    // Kept in members because streamInfo reads them after this call has returned.
    m_volumeKey = key;
    m_volumeValue = value;
    m_volumeDb = dB;
    // Dropping the reference does not cancel the request.
    if (pa_operation *listing =
            m_pulse->context_get_sink_input_info_list(m_context, &TSoundServer::streamInfo, this))
        m_pulse->operation_unref(listing);
}

// The promise outlives the server, whose end stops the thread that could still answer.
TSoundServerState TSoundServer::LookNow(std::chrono::milliseconds limit)
{
    std::promise<TSoundServerState> answer;
    std::future<TSoundServerState> state = answer.get_future();
    TSoundServer server;
    // Relies on ask answering once: a second set_value on the promise would throw.
    server.ask([&answer](const TSoundServerState &said) { answer.set_value(said); });
    if (state.wait_for(limit) != std::future_status::ready)
        return {.Problem = "the sound server did not answer within " + std::to_string(limit.count()) + " ms",
                .TimedOut = true};
    return state.get();
}

void TSoundServer::ask(TAnswer answer)
{
    // Comes before the lock, because without libpulse there is no loop to lock.
    if (!m_failure.empty()) {
        answer({.Problem = m_failure});
        return;
    }
    const TLoopLock lock(*m_pulse, m_loop);
    // Joins the list before the state is examined, so that startLook or answerAll covers it too;
    // while the context is still connecting, it waits for stateChanged.
    m_waiting.push_back(std::move(answer));
    switch (m_pulse->context_get_state(m_context)) {
    case PA_CONTEXT_READY:
        startLook();
        break;
    case PA_CONTEXT_FAILED:
    case PA_CONTEXT_TERMINATED:
        answerAll({.Problem = contextProblem()});
        break;
    default:
        break;
    }
}

// One look answers every ask that came before it ends.
void TSoundServer::startLook()
{
    if (std::exchange(m_looking, true))
        return;
    // Clears the last look's result, or an AlarmStream the server no longer keeps would linger.
    m_state = {};
    if (pa_operation *asked = m_pulse->context_get_server_info(m_context, &TSoundServer::serverInfo, this))
        m_pulse->operation_unref(asked);
    else
        answerAll({.Problem = contextProblem()});
}

void TSoundServer::answerAll(const TSoundServerState &state)
{
    m_looking = false;
    // The list is taken out before the calls, so no answer is given twice.
    for (const TAnswer &answer : std::exchange(m_waiting, {}))
        answer(state);
}

std::string TSoundServer::contextProblem() const
{
    return std::string("no sound server (") + m_pulse->strerror(m_pulse->context_errno(m_context)) + ")";
}

void TSoundServer::stateChanged(pa_context *context, void *self)
{
    auto *server = static_cast<TSoundServer *>(self);
    switch (server->m_pulse->context_get_state(context)) {
    case PA_CONTEXT_READY:
        if (!server->m_waiting.empty())
            server->startLook();
        break;
    case PA_CONTEXT_FAILED:
    case PA_CONTEXT_TERMINATED:
        qCDebug(lcSound, "%s", server->contextProblem().c_str());
        server->answerAll({.Problem = server->contextProblem()});
        break;
    default:
        break;
    }
}

void TSoundServer::serverInfo(pa_context *context, const pa_server_info *info, void *self)
{
    auto *server = static_cast<TSoundServer *>(self);
    if (!info || !info->default_sink_name) {
        server->answerAll({.Problem = "the sound server has no output"});
        return;
    }
    if (pa_operation *asked = server->m_pulse->context_get_sink_info_by_name(context, info->default_sink_name,
                                                                             &TSoundServer::sinkInfo, self))
        server->m_pulse->operation_unref(asked);
    else
        server->answerAll({.Problem = server->contextProblem()});
}

void TSoundServer::sinkInfo(pa_context *context, const pa_sink_info *info, int eol, void *self)
{
    auto *server = static_cast<TSoundServer *>(self);
    // libpulse calls this with the sink first, then with a positive eol and no info; a negative
    // eol means the lookup failed.
    if (eol < 0) {
        server->answerAll({.Problem = "the sound server has no output"});
        return;
    }
    if (info) {
        server->m_state.Output = info->description ? info->description : info->name;
        server->m_state.OutputPercent = percentOf(server->m_pulse->cvolume_max(&info->volume));
        server->m_state.OutputMuted = info->mute != 0;
        return;
    }
    // The end of the list: the output is known by now, so if the kept volumes cannot be asked for,
    // it is answered without them.
    if (pa_operation *asked =
            server->m_pulse->ext_stream_restore_read(context, &TSoundServer::restoreInfo, self))
        server->m_pulse->operation_unref(asked);
    else
        server->answerAll(server->m_state);
}

// A server without the stream-restore extension answers with an error: it keeps no volume.
void TSoundServer::restoreInfo(pa_context *, const pa_ext_stream_restore_info *info, int eol, void *self)
{
    auto *server = static_cast<TSoundServer *>(self);
    // A zero eol marks an entry; the end of the list and an error both finish the look with what
    // was gathered.
    if (eol != 0) {
        server->answerAll(server->m_state);
        return;
    }
    if (!info || !info->name || std::string(info->name) != AlarmRoleEntry)
        return;
    // An entry without channels carries no volume, so Percent keeps its default of 100.
    TSoundServerState::TStream stream{.Muted = info->mute != 0};
    if (info->volume.channels > 0)
        stream.Percent = percentOf(server->m_pulse->cvolume_max(&info->volume));
    server->m_state.AlarmStream = stream;
}

void TSoundServer::streamInfo(pa_context *context, const pa_sink_input_info *info, int eol, void *self)
{
    auto *server = static_cast<TSoundServer *>(self);
    if (eol != 0 || !info)
        return;
    const char *value = server->m_pulse->proplist_gets(info->proplist, server->m_volumeKey.c_str());
    if (!value || server->m_volumeValue != value)
        return;
    pa_cvolume volume;
    // Gives all the stream's channels the same level, so a difference between left and right is
    // lost; 0 dB becomes PA_VOLUME_NORM, which is 100 percent.
    server->m_pulse->cvolume_set(&volume, info->volume.channels,
                                 server->m_pulse->sw_volume_from_dB(server->m_volumeDb));
    if (pa_operation *set =
            server->m_pulse->context_set_sink_input_volume(context, info->index, &volume, nullptr, nullptr))
        server->m_pulse->operation_unref(set);
}
