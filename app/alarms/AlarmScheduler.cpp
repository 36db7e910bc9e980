#include "AlarmScheduler.h"

#include "AlarmClock.h"
#include "Clock.h"
#include "DueRule.h"
#include "ListMerge.h"
#include "LockWaitRule.h"
#include "SnoozeRule.h"

#include <algorithm>

namespace {

QDateTime clockNow()
{
    return TClock::Current();
}

QDateTime realMoment(const TAlarmMoment &moment)
{
    return QDateTime::fromSecsSinceEpoch(
        moment.RealPoint().value_or(std::chrono::sys_seconds{}).time_since_epoch().count());
}

} // namespace

TAlarmScheduler::TAlarmScheduler(TAlarmStore &alarms) : m_alarms(alarms)
{
    m_timer.OnMoment = [this] { Check(); };
    m_timer.OnClockJump = [this] { Check(); };
}

void TAlarmScheduler::Check()
{
    // Alarms another program added fire here too once that program has ended; a change that
    // could not be saved is saved now when it can.
    bool changed = m_alarms.Sync();
    // Firing one alarm changes only that one, so the alarms due now are due throughout.
    const TAlarmMoment now = TAlarmClock::Now();
    for (const TAlarm &alarm : dueAlarms(now))
        changed = fire(alarm, now) || changed;
    arm();
    if (OnChecked)
        OnChecked(changed);
}

void TAlarmScheduler::ListChanged(std::optional<std::uint32_t> changedId)
{
    if (changedId)
        m_snoozedUntil.erase(*changedId);
    arm();
}

TAlarmStore::TOutcome TAlarmScheduler::Snooze(const TAlarm &rung, int minutes, std::size_t reserved)
{
    const TAlarm snoozed = TSnoozeRule::Snoozed(rung, TAlarmClock::Now(), minutes);
    const TAlarmStore::TOutcome outcome = m_alarms.PutOff(rung, snoozed, reserved);
    if (TAlarmStore::IsMade(outcome))
        for (const TAlarm &alarm : m_alarms.Alarms())
            if (alarm.InUse && TListMerge::SameAlarm(alarm, snoozed))
                m_snoozedUntil[alarm.Id] = TClock::Elapsed() + std::chrono::minutes(minutes);
    arm();
    return outcome;
}

// Moments at or before now are the check's own: an alarm due now that the list's lock held back
// waits for the next check rather than for a timer that would fire again at once.
std::optional<QDateTime> TAlarmScheduler::NextDue() const
{
    const TAlarmMoment now = TAlarmClock::Now();
    const QDateTime nowMoment = clockNow();
    std::optional<QDateTime> next;
    const auto consider = [&](const QDateTime &moment) {
        if (moment > nowMoment && (!next || moment < *next))
            next = moment;
    };
    for (const TAlarm &alarm : m_alarms.Alarms()) {
        if (!alarm.InUse)
            continue;
        if (const std::optional<TAlarmMoment> ring = TDueRule::NextRing(alarm, now))
            consider(realMoment(*ring));
        if (const auto snoozed = m_snoozedUntil.find(alarm.Id); snoozed != m_snoozedUntil.end())
            consider(nowMoment.addMSecs((snoozed->second - TClock::Elapsed()).count()));
    }
    return next;
}

std::optional<QDateTime> TAlarmScheduler::ArmedFor() const
{
    return m_timer.IsArmed() ? m_armedFor : std::nullopt;
}

// Another program over the same file may have fired the alarm a moment ago: it fires here only
// when the file still holds it switched on and due, and is switched off or moved on to its next
// occurrence in the same locked save. One whose firing could not be saved has fired here all the
// same and rings once. While the list cannot be locked or read, the alarm waits for the next
// check, until it is late (TLateRule). The alarm is shown as it rang, for its late caption.
bool TAlarmScheduler::fire(const TAlarm &alarm, const TAlarmMoment &now)
{
    const bool late = TLockWaitRule::RingsWithoutLock(alarm, now);
    TAlarm rung = alarm;
    if (!TAlarmStore::IsMade(m_alarms.Fire(alarm.Id, now, &rung, late)))
        return false;
    if (OnAlarmRang)
        OnAlarmRang(rung, now);
    return true;
}

// The snoozes of alarms gone or switched off are forgotten; a snoozed alarm is due also when its
// minutes of real time have passed.
std::vector<TAlarm> TAlarmScheduler::dueAlarms(const TAlarmMoment &now)
{
    std::erase_if(m_snoozedUntil, [this](const auto &snoozed) {
        const TAlarm *alarm = m_alarms.Find(snoozed.first);
        return !alarm || !alarm->InUse;
    });
    return TDueRule::DueAlarms(m_alarms.Alarms(), now, [this](const TAlarm &alarm) {
        const auto snoozed = m_snoozedUntil.find(alarm.Id);
        return TDueRule::TKnown{.SnoozeRanOut =
                                    snoozed != m_snoozedUntil.end() && snoozed->second <= TClock::Elapsed()};
    });
}

bool TAlarmScheduler::DueWithin(std::chrono::seconds span) const
{
    return m_armedFor && clockNow().secsTo(*m_armedFor) <= span.count();
}

// The kernel's timer counts on the system's wall clock, which a test may have set apart from the
// clock source: it is armed for as long from the system's now as the moment is from the source's.
void TAlarmScheduler::arm()
{
    m_armedFor = NextDue();
    std::optional<QDateTime> systemMoment;
    if (m_armedFor) {
        const qint64 wait = clockNow().msecsTo(*m_armedFor);
        systemMoment = QDateTime::currentDateTime().addMSecs(wait);
        m_timer.Arm(*systemMoment);
    } else {
        m_timer.Disarm();
    }
    if (OnArmed)
        OnArmed(systemMoment);
}
