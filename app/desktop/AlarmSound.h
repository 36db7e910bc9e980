#pragma once

#include "NotificationSettings.h"
#include "RingController.h"
#include "RingSound.h"
#include "RiseCurve.h"
#include "SoundVerdict.h"

#include <QObject>
#include <QTimer>
#include <functional>
#include <memory>

class TEventSound;
class TSoundServer;

// The alarm's ring while notifications wait to be answered, rung as TRingController decides: the
// sound the settings choose, played as an alarm (the stream's role alarm, which the desktop's
// event-sound slider does not touch) at the set volume times the alarm stream's own volume the
// sound server keeps, rising to it as set. The sound library's and the sound server's
// connections are made when a ring starts and closed when it stops, so no thread of them stays
// behind between alarms.
class TAlarmSound : public QObject
{
    Q_OBJECT
public:
    // How long a ring waits for the sound server's word on the alarm stream's volume before it
    // plays without it.
    static constexpr std::chrono::milliseconds ServerPatience{200};
    // The property that marks the streams of this program's rings.
    static constexpr const char *StreamMark = "veskclock.ring";

    explicit TAlarmSound(const TNotificationSettings &settings, QObject *parent = nullptr);
    ~TAlarmSound() override;

    // Rings for a notification that has just opened, until Answered is called with the number
    // returned here, or the ring time is over.
    int Ring();
    // The notification of that number was answered.
    void Answered(int notification);
    // The settings of the rings that start from now on.
    void Apply(const TNotificationSettings &settings);
    // Plays the settings' sound once as a ring would, rising as they say; not while a ring is on.
    void Preview(const TNotificationSettings &settings);

    // Before each ring and preview: whether it will be heard, as the sound server says.
    std::function<void(const TSoundVerdict &)> OnVerdict;

private:
    void follow(TRingController::TAction action);
    void begin(const TNotificationSettings &settings);
    void heard(const TSoundServerState &state);
    void play();
    void rise();
    void stop();
    double levelDb() const;

    TNotificationSettings m_settings;
    TRingController m_controller;
    // The ring that plays: its settings, sound and connections; none while silent.
    TNotificationSettings m_ringSettings;
    TRingSound m_sound;
    std::unique_ptr<TEventSound> m_player;
    std::unique_ptr<TSoundServer> m_server;
    bool m_previewing = false;
    bool m_started = false;
    std::chrono::steady_clock::time_point m_ringStart;
    TRiseCurve m_curve{std::chrono::seconds{0}};
    // The alarm stream's own volume the server keeps, in dB, as the last ring heard it.
    double m_alarmStreamDb = 0.0;
    // What marks this ring's stream among the server's.
    std::string m_mark;
    int m_rings = 0;
    QTimer m_riseTimer;
    // Wakes the ring at the moment it stops unanswered.
    QTimer m_stopTimer;
    // The number the next notification is known by.
    int m_nextNotification = 0;
};
