#pragma once

#include "RingController.h"

#include <QObject>
#include <QTimer>
#include <memory>

class TEventSound;

// The desktop's alarm sound while notifications wait to be answered, rung as TRingController
// decides. The sound library's connection is made when a ring starts and closed when it stops,
// so no thread of it stays behind between alarms.
class TAlarmSound : public QObject
{
    Q_OBJECT
public:
    explicit TAlarmSound(int ringMinutes, QObject *parent = nullptr);
    ~TAlarmSound() override;

    // Rings for a notification that has just opened, until Answered is called with the number
    // returned here, or the ring time is over.
    int Ring();
    // The notification of that number was answered.
    void Answered(int notification);
    // The ring time of the notifications that open from now on.
    void SetRingMinutes(int ringMinutes);

private:
    void follow(TRingController::TAction action);
    void play();

    TRingController m_controller;
    std::unique_ptr<TEventSound> m_sound;
    // Wakes the ring at the moment it stops unanswered.
    QTimer m_stopTimer;
    // The number the next notification is known by.
    int m_nextNotification = 0;
};
