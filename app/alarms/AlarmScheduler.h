#pragma once

#include "Alarm.h"
#include "AlarmMoment.h"
#include "AlarmStore.h"
#include "DueTimer.h"

#include <QDateTime>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>

// Decides when the alarms of a list are due and fires them through the list; holds no widget.
// The owner runs Check every few seconds; beside that one due timer waits for the next moment an
// alarm becomes due and runs it then, and at once when the wall clock jumps (a resume, a clock
// set), so that an alarm rings on its minute. The owner shows what Check did through the
// callbacks.
class TAlarmScheduler
{
public:
    explicit TAlarmScheduler(TAlarmStore &alarms);

    // Reads the list again when another program saved it, fires every alarm whose moment has
    // come (OnAlarmRang for each) and arms the due timer for the next.
    void Check();
    // The list changed here (an add, an edit, a switch, a delete, a read): the due timer is armed
    // for the new list. An alarm edited or switched loses its snooze: pass its id.
    void ListChanged(std::optional<std::uint32_t> changedId = std::nullopt);
    // Puts an alarm that rang off for minutes of real time (TAlarmStore::PutOff), while `reserved`
    // places are promised elsewhere.
    TAlarmStore::TOutcome Snooze(const TAlarm &rung, int minutes, std::size_t reserved);

    // The next moment after now, by the clock source (TClock), at which an enabled alarm becomes
    // due by its rule or its snooze; none when no alarm is to come.
    std::optional<QDateTime> NextDue() const;
    // The moment, by the clock source, the due timer waits for; none while it is not armed.
    std::optional<QDateTime> ArmedFor() const;
    // Whether the due timer waits for a moment at most `span` from now.
    bool DueWithin(std::chrono::seconds span) const;
    // Whether the due timer wakes a suspended machine for its moment (TDueTimer::WakesMachine).
    bool WakesMachine() const { return m_timer.WakesMachine(); }

    // An alarm fired: the alarm as it rang and the moment it did.
    std::function<void(const TAlarm &rung, const TAlarmMoment &now)> OnAlarmRang;
    // After each check: whether the alarms changed (read again or fired); if not, only whether
    // they are saved may have.
    std::function<void(bool alarmsChanged)> OnChecked;
    // After each arming of the due timer, also for the same moment again: the moment it waits
    // for by the system's wall clock, which the kernel's timers count on; none when no alarm is
    // to come.
    std::function<void(const std::optional<QDateTime> &systemMoment)> OnArmed;

private:
    bool fire(const TAlarm &alarm, const TAlarmMoment &now);
    std::vector<TAlarm> dueAlarms(const TAlarmMoment &now);
    void arm();

    TAlarmStore &m_alarms;
    // Alarms put off by Snooze, by id, with the elapsed time (TClock::Elapsed) at which they ring
    // again: a snooze lasts no longer than its minutes of real time even when the wall clock is set
    // back meanwhile, while the list keeps the minute it rings at.
    std::map<std::uint32_t, std::chrono::milliseconds> m_snoozedUntil;
    TDueTimer m_timer;
    std::optional<QDateTime> m_armedFor;
};
