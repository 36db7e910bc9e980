#include "AlarmSound.h"

#include "Clock.h"
#include "EventSound.h"
#include "SoundServer.h"
#include "SystemLog.h"

#include <QCoreApplication>
#include <chrono>
#include <limits>

namespace {

TRingController::TTime now()
{
    return TRingController::TTime(TClock::Elapsed());
}

// The server keeps what the user sets on a playing ring under this name instead of under the
// alarm role's volume, which the ring reads but never writes as it rises.
constexpr const char *restoreName = "veskclock-alarm-ring";

} // namespace

TAlarmSound::TAlarmSound(const TNotificationSettings &settings, QObject *parent)
    : QObject(parent), m_settings(settings), m_controller(std::chrono::minutes{settings.RingMinutes})
{
    m_stopTimer.setSingleShot(true);
    m_stopTimer.setTimerType(Qt::PreciseTimer);
    connect(&m_stopTimer, &QTimer::timeout, this, [this] { follow(m_controller.TimeUp(now())); });
    connect(&m_riseTimer, &QTimer::timeout, this, &TAlarmSound::rise);
}

TAlarmSound::~TAlarmSound() = default;

int TAlarmSound::Ring()
{
    const int number = m_nextNotification++;
    follow(m_controller.Opened(number, now()));
    return number;
}

void TAlarmSound::Answered(int notification)
{
    follow(m_controller.Answered(notification));
}

void TAlarmSound::Apply(const TNotificationSettings &settings)
{
    m_settings = settings;
    m_controller.SetRingTime(std::chrono::minutes{settings.RingMinutes});
}

void TAlarmSound::Preview(const TNotificationSettings &settings)
{
    if (m_controller.Ringing())
        return;
    stop();
    m_previewing = true;
    begin(settings);
}

void TAlarmSound::follow(TRingController::TAction action)
{
    if (action == TRingController::TAction::Play) {
        if (m_previewing)
            stop();
        m_player ? play() : begin(m_settings);
    } else if (action == TRingController::TAction::Stop) {
        stop();
    }
    if (const std::optional<TRingController::TTime> stopsAt = m_controller.StopsAt())
        m_stopTimer.start(std::chrono::ceil<std::chrono::milliseconds>(*stopsAt - now()));
    else
        m_stopTimer.stop();
}

// The sound starts once the server has said how loud the alarm stream is, or after a short wait
// without it; the server's word also tells whether the ring will be heard.
void TAlarmSound::begin(const TNotificationSettings &settings)
{
    m_ringSettings = settings;
    m_sound = TRingSound::Of(settings.SoundName);
    m_curve = TRiseCurve(std::chrono::seconds{settings.RiseSeconds});
    m_mark = std::to_string(QCoreApplication::applicationPid()) + '-' + std::to_string(++m_rings);
    m_started = false;
    m_player = std::make_unique<TEventSound>("VeskClock");
    m_server = std::make_unique<TSoundServer>();
    m_server->Look(ServerPatience, [this](const TSoundServerState &state) { heard(state); });
}

void TAlarmSound::heard(const TSoundServerState &state)
{
    if (!state.TimedOut) {
        m_alarmStreamDb = 0.0;
        if (state.AlarmStream)
            m_alarmStreamDb = state.AlarmStream->Muted ? -std::numeric_limits<double>::infinity()
                                                       : TRiseCurve::VolumeDb(state.AlarmStream->Percent);
        if (OnVerdict)
            OnVerdict(TSoundVerdict::Judge(true, m_sound.Problem, state));
    }
    m_ringStart = now();
    m_started = true;
    play();
    if (m_curve.Step().count() > 0)
        m_riseTimer.start(m_curve.Step());
}

// A chosen sound that cannot be played gives way to the theme's alarm sound; when that cannot be
// played either (no sound server, device or theme), the ring stays silent until it stops: no
// retries while the notifications wait. The player says why in its log.
void TAlarmSound::play()
{
    if (!m_started)
        return;
    qCDebug(lcSound, "%s at %.1f dB", (m_sound.FileName.empty() ? m_sound.EventId : m_sound.FileName).c_str(),
            levelDb());
    const auto played = [this] {
        return m_player->Play(
            {.EventId = m_sound.EventId,
             .FileName = m_sound.FileName,
             .Description = "VeskClock alarm",
             .Role = "alarm",
             .VolumeDb = levelDb(),
             .Properties = {{"module-stream-restore.id", restoreName}, {StreamMark, m_mark}}},
            [this] { m_previewing ? stop() : follow(m_controller.SoundEnded(now())); });
    };
    if (played())
        return;
    if (m_sound.EventId != TRingSound::AlarmEvent) {
        m_sound = TRingSound::Instead((m_sound.FileName.empty() ? m_sound.EventId : m_sound.FileName) +
                                      " cannot be played");
        if (OnVerdict)
            OnVerdict(TSoundVerdict::Judge(true, m_sound.Problem, {}));
        if (played())
            return;
    }
    qCDebug(lcSound, "the ring stays silent until the notifications are answered");
}

void TAlarmSound::rise()
{
    m_server->SetStreamVolume(StreamMark, m_mark, levelDb());
    if (now() - m_ringStart >= m_curve.Risen())
        m_riseTimer.stop();
}

void TAlarmSound::stop()
{
    m_riseTimer.stop();
    m_player.reset();
    m_server.reset();
    m_previewing = false;
    m_started = false;
}

double TAlarmSound::levelDb() const
{
    const auto sinceStart = std::chrono::duration_cast<TRiseCurve::TDuration>(now() - m_ringStart);
    return TRiseCurve::VolumeDb(m_ringSettings.Volume) + m_alarmStreamDb + m_curve.LevelDb(sinceStart);
}
