/*
 * Keeps the alarm list in memory in step with a file that other programs may write as well. Each
 * mutation is a small function handed to change, which locks, merges what the file holds now,
 * applies the function and saves. Three pieces of shared state carry this: m_alarms is the working
 * list, m_base the list as last read or written, and m_stamp tells whether the file has moved on
 * since. What cannot be written stays in m_alarms with m_unsaved set, until a later save succeeds
 * or SetAsideUnsaved records the differences in a separate file. A later run takes those in
 * through the same change path.
 */
#include "AlarmStore.h"

#include "AlarmListFile.h"
#include "AlarmListPlace.h"
#include "AppLog.h"
#include "DueRule.h"
#include "ListChanges.h"
#include "ListMerge.h"
#include "SnoozeRule.h"

#include <algorithm>
#include <mutex>
#include <utility>

namespace {

// Holds the list's lock for one change when it can be had in time.
class TLockHold
{
public:
    // Tries once, for at most the given patience, and does not throw on a timeout itself: the
    // caller has to ask Held before it relies on the lock.
    TLockHold(TQfs_LockFile &lock, std::chrono::milliseconds patience)
        : m_lock(lock), m_held(lock.try_lock_for(patience))
    {}
    ~TLockHold()
    {
        if (m_held)
            m_lock.unlock();
    }
    // A copy would release the same lock a second time in its destructor.
    TLockHold(const TLockHold &) = delete;
    TLockHold &operator=(const TLockHold &) = delete;
    bool Held() const { return m_held; }

private:
    TQfs_LockFile &m_lock;
    const bool m_held;
};

} // namespace

bool TAlarmStore::IsMade(TOutcome outcome)
{
    // There is no default case, so that a compiler can warn when a new outcome is not sorted here.
    switch (outcome) {
    case TOutcome::Done:
    case TOutcome::ReadFailed:
    case TOutcome::LockBusy:
    case TOutcome::SaveFailed:
        return true;
    case TOutcome::NotFound:
    case TOutcome::NoRoom:
    case TOutcome::Blocked:
        break;
    }
    return false;
}

TAlarmStore::TAlarmStore(TQfs_File &file, std::string path, std::chrono::milliseconds lockPatience)
    : m_file(file), m_path(std::move(path)), m_lockPatience(lockPatience)
{}

const TAlarm *TAlarmStore::Find(std::uint32_t id) const
{
    const auto found =
        std::find_if(m_alarms.begin(), m_alarms.end(), [id](const TAlarm &a) { return a.Id == id; });
    return found == m_alarms.end() ? nullptr : &*found;
}

TAlarm *TAlarmStore::find(std::uint32_t id)
{
    // Casting const away is sound because m_alarms is not const in this non-const method. The
    // pointer lasts only until the vector is added to, erased from or replaced.
    return const_cast<TAlarm *>(std::as_const(*this).Find(id));
}

bool TAlarmStore::HasRoom(std::size_t reserved) const
{
    // With 8 alarms and 1 reserved the sum is 9 and there is room; with 9 and 1 it is 10 and there
    // is none.
    return m_alarms.size() + reserved < Capacity;
}

bool TAlarmStore::AnyOn() const
{
    return std::ranges::any_of(m_alarms, [](const TAlarm &alarm) { return alarm.InUse; });
}

// The stamp is taken before the reading: a file replaced in between is then read again later
// rather than missed.
TAlarmStore::TOutcome TAlarmStore::Read()
{
    // Looked for before anything can return, so SetAside() is up to date even when the list itself
    // cannot be read.
    findSetAside();
    const Qfs_FileSystem::TFileStamp stamp = Qfs_FileSystem::FileStamp(m_path);
    if (keepVanished(stamp))
        return TOutcome::Done;
    TAlarmListFile::TLoaded loaded = TAlarmListFile(m_file).Load(m_path);
    if (!loaded.Result) {
        failed("cannot read", loaded.Result);
        return TOutcome::ReadFailed;
    }
    keepPartialAside(loaded.Partial);
    // Has to come before the assignment below: the old m_alarms is where the ids to carry over
    // come from.
    TListMerge::CarryIds(loaded.Alarms, m_alarms, [this] { return newId(); });
    m_alarms = m_base = std::move(loaded.Alarms);
    m_stamp = stamp;
    m_vanished = false;
    return TOutcome::Done;
}

bool TAlarmStore::ReadIfChanged()
{
    // The stamps are compared because takeInOtherChanges returns true also when there was nothing
    // to read. A file that vanished changes the stamp too and so counts as a change.
    const Qfs_FileSystem::TFileStamp before = m_stamp;
    takeInOtherChanges();
    return m_stamp != before;
}

bool TAlarmStore::Sync()
{
    // The order matters: a vanished file sets m_unsaved in here, so the save below writes its
    // alarms back in the same call.
    const bool read = ReadIfChanged();
    if (m_unsaved)
        Save();
    return read;
}

// Alone with its file the list is saved as it is: the same bytes as ever.
bool TAlarmStore::takeInOtherChanges()
{
    // True means the list may be saved over the file as far as reading goes; false means the file
    // holds something unread. On false m_stamp keeps its old value, so the next call tries the
    // file again.
    const Qfs_FileSystem::TFileStamp stamp = Qfs_FileSystem::FileStamp(m_path);
    if (stamp == m_stamp || keepVanished(stamp))
        return true;
    TAlarmListFile::TLoaded theirs = TAlarmListFile(m_file).Load(m_path);
    if (!theirs.Result) {
        failed("cannot read", theirs.Result);
        return false;
    }
    keepPartialAside(theirs.Partial);
    // A three-way merge: m_base is the common starting point that tells changes made here from
    // changes made in the file.
    std::vector<TAlarm> merged = TListMerge::Merge(m_base, m_alarms, theirs.Alarms);
    // Ids go from the current list to the merged one and from there to the new base. In the other
    // order the base would not carry the ids of the list it is later compared with.
    TListMerge::CarryIds(merged, m_alarms, [this] { return newId(); });
    TListMerge::CarryIds(theirs.Alarms, merged, [this] { return newId(); });
    m_alarms = std::move(merged);
    m_base = std::move(theirs.Alarms);
    m_stamp = stamp;
    m_vanished = false;
    return true;
}

// The base stays: a file another program puts in the place later is merged as a replacement.
bool TAlarmStore::keepVanished(const Qfs_FileSystem::TFileStamp &stamp)
{
    // Only a file that was there and held alarms can vanish; one missing from the start, or last
    // seen empty, is read as usual.
    if (stamp.Exists || !m_stamp.Exists || m_base.empty())
        return false;
    // With the missing file's stamp recorded, the condition above fails on the next call, so one
    // disappearance is handled once.
    m_stamp = stamp;
    m_vanished = true;
    m_unsaved = true;
    failed("removed meanwhile, to be written back:");
    return true;
}

// A file saved by the safe replace is read whole without the lock; the lock keeps another
// program from saving between this read and the save.
TAlarmStore::TOutcome TAlarmStore::change(const TChange &apply, bool keepWhenBlocked)
{
    // Held until the method returns, so it covers the read, the change and the save together. The
    // read is tried even without the lock, to let the change work on the newest list that can be
    // had.
    const TLockHold hold(m_lock, m_lockPatience);
    const bool read = takeInOtherChanges();
    if (!hold.Held())
        failed("another program holds the lock of");
    if (!read || !hold.Held()) {
        if (!keepWhenBlocked)
            return TOutcome::Blocked;
        const TOutcome blocked = read ? TOutcome::LockBusy : TOutcome::ReadFailed;
        // Applied to memory only. An outcome such as NotFound is returned as it is and does not
        // mark the list unsaved, while an earlier unsaved mark survives.
        const TOutcome outcome = apply(m_alarms);
        m_unsaved = m_unsaved || outcome == TOutcome::Done;
        return outcome == TOutcome::Done ? blocked : outcome;
    }
    const TOutcome outcome = apply(m_alarms);
    // A change that did nothing normally writes nothing, but changes left over from before still
    // use this chance to be saved. The caller gets the change's own outcome, not that of the save.
    if (outcome != TOutcome::Done && !m_unsaved)
        return outcome;
    const TOutcome saved = save();
    return outcome == TOutcome::Done ? saved : outcome;
}

// Call it only from change, with the lock held and the file's changes merged; otherwise it would
// overwrite another program's save.
TAlarmStore::TOutcome TAlarmStore::save()
{
    const TQfs_Result saved = TAlarmListFile(m_file).Save(m_path, m_alarms);
    if (!saved) {
        failed("cannot write", saved);
        m_unsaved = true;
        return TOutcome::SaveFailed;
    }
    m_unsaved = false;
    m_base = m_alarms;
    // Taken after the writing, so that this program's own save is not mistaken for another's at
    // the next check.
    m_stamp = Qfs_FileSystem::FileStamp(m_path);
    return TOutcome::Done;
}

void TAlarmStore::failed(const std::string &what, const TQfs_Result &result)
{
    failedOn(m_path, what, result);
}

void TAlarmStore::failedOn(const std::string &path, const std::string &what, const TQfs_Result &result)
{
    // Gives for example "cannot read alarm.lst: Permission denied", or just the part before the
    // colon when the result has no reason.
    m_failure = what + " " + path;
    if (!result.Reason().empty())
        m_failure += ": " + result.Reason();
    qCDebug(lcStorage, "%s", m_failure.c_str());
}

void TAlarmStore::keepPartialAside(const std::string &bytes)
{
    // A failure to keep the bytes is only logged: the alarms that were read whole are still taken
    // in.
    if (bytes.empty())
        return;
    const std::string aside = m_path + ".partial";
    const TQfs_Result kept = TAlarmListFile(m_file).SetAside(aside, bytes);
    if (!kept) {
        qCWarning(lcStorage, "cannot keep the partial record of %s in %s: %s", m_path.c_str(), aside.c_str(),
                  kept.Reason().c_str());
        return;
    }
    m_partialAside = aside;
}

TAlarmStore::TOutcome TAlarmStore::Add(TAlarm alarm, std::size_t reserved)
{
    // Room is judged inside the change, after the merge. If the list had 9 alarms and another
    // program has just added one, this finds 10 and returns NoRoom.
    return change([&](std::vector<TAlarm> &alarms) {
        if (!HasRoom(reserved))
            return TOutcome::NoRoom;
        alarm.Id = newId();
        alarms.push_back(alarm);
        return TOutcome::Done;
    });
}

TAlarmStore::TOutcome TAlarmStore::Edit(const TAlarm &given, const TAlarm &edited)
{
    // Returns before the lock is asked for, so closing the editor unchanged neither waits nor
    // writes.
    if (edited == given)
        return TOutcome::Done;
    return change([&](std::vector<TAlarm> &alarms) {
        TAlarm *alarm = placeOfEdited(given);
        // Capacity is not asked here: keeping what the user typed comes first, even if a full list
        // of 10 grows to 11.
        if (!alarm) {
            alarms.push_back(edited);
            alarms.back().Id = newId();
            return TOutcome::Done;
        }
        *alarm = TListMerge::Applied(given, edited, *alarm);
        return TOutcome::Done;
    });
}

TAlarm *TAlarmStore::placeOfEdited(const TAlarm &given)
{
    // The id is tried first, since another alarm could also look like one that the given alarm
    // moved on to.
    if (TAlarm *own = find(given.Id))
        return own;
    const auto moved = std::find_if(m_alarms.begin(), m_alarms.end(),
                                    [&](const TAlarm &alarm) { return TListMerge::MovedOn(given, alarm); });
    return moved == m_alarms.end() ? nullptr : &*moved;
}

TAlarmStore::TOutcome TAlarmStore::SetInUse(std::uint32_t id, bool inUse)
{
    return change([&](std::vector<TAlarm> &) {
        TAlarm *alarm = find(id);
        if (!alarm)
            return TOutcome::NotFound;
        alarm->InUse = inUse;
        return TOutcome::Done;
    });
}

TAlarmStore::TOutcome TAlarmStore::Remove(std::uint32_t id, TAlarm *removed)
{
    return change([&](std::vector<TAlarm> &alarms) {
        const TAlarm *alarm = Find(id);
        if (!alarm)
            return TOutcome::NotFound;
        // Copied before the erase, after which the pointer no longer refers to this alarm.
        if (removed)
            *removed = *alarm;
        std::erase_if(alarms, [id](const TAlarm &other) { return other.Id == id; });
        return TOutcome::Done;
    });
}

TAlarmStore::TOutcome TAlarmStore::Fire(std::uint32_t id, const TAlarmMoment &now, TAlarm *rung,
                                        bool evenUnsaved)
{
    return change(
        [&](std::vector<TAlarm> &) {
            // Looked up again after the merge, not taken from the caller: if another program has
            // switched the alarm off by now, this returns NotFound and it does not ring here.
            TAlarm *alarm = find(id);
            if (!alarm || !alarm->InUse)
                return TOutcome::NotFound;
            // Copied before the next step overwrites the alarm with its fired state.
            if (rung)
                *rung = *alarm;
            *alarm = TDueRule::Fired(*alarm, now);
            return TOutcome::Done;
        },
        evenUnsaved);
}

TAlarm *TAlarmStore::placeOf(const TAlarm &rung)
{
    TAlarm *own = find(rung.Id);
    // The id alone is not enough, because the alarm under it may have been edited since it rang; a
    // snooze must not overwrite that.
    if (own && TListMerge::SameAlarm(*own, rung))
        return own;
    const auto same = std::find_if(m_alarms.begin(), m_alarms.end(),
                                   [&](const TAlarm &alarm) { return TListMerge::SameAlarm(alarm, rung); });
    return same == m_alarms.end() ? nullptr : &*same;
}

TAlarmStore::TOutcome TAlarmStore::PutOff(const TAlarm &rung, const TAlarm &snoozed, std::size_t reserved)
{
    return change([&](std::vector<TAlarm> &alarms) {
        TAlarm *place = TSnoozeRule::KeepsItsRow(rung) ? nullptr : placeOf(rung);
        if (place) {
            // The assignment overwrites the whole alarm, id included, so the row's id is saved and
            // put back.
            const std::uint32_t id = place->Id;
            *place = snoozed;
            place->Id = id;
            return TOutcome::Done;
        }
        // Only an added alarm needs room; a snooze in the alarm's own place works in a full list
        // too.
        if (!HasRoom(reserved))
            return TOutcome::NoRoom;
        alarms.push_back(snoozed);
        alarms.back().Id = newId();
        return TOutcome::Done;
    });
}

TAlarmStore::TOutcome TAlarmStore::Save()
{
    // A change that does nothing but reports Done, which makes change merge and write
    // unconditionally.
    return change([](std::vector<TAlarm> &) { return TOutcome::Done; });
}

std::vector<std::string> TAlarmStore::asidePlaces() const
{
    return {m_path + ".unsaved", TAlarmListPlace::StateFolderAside()};
}

// A folder that takes no file (read-only, full) sends the changes to the state folder, whose
// missing folders the safe save makes private to the user. Changes an earlier end set aside there
// and nobody took in yet stay in the file, before these; a file that cannot be read is not
// written over.
std::string TAlarmStore::SetAsideUnsaved()
{
    if (!m_unsaved)
        return {};
    const TLockHold hold(m_lock, TQfs_LockFile::Patience);
    // Even a failed save may have merged the file and renewed m_base, so the differences are
    // worked out after it, not before.
    if (hold.Held() && Save() == TOutcome::Done)
        return {};
    // A list removed meanwhile is to be written back whole: each of its alarms is added.
    const std::vector<TListChange> mine =
        TListChanges::Between(m_vanished ? std::vector<TAlarm>() : m_base, m_alarms);
    for (const std::string &aside : asidePlaces()) {
        const TAlarmListFile::TLoaded earlier = TAlarmListFile(m_file).LoadBytes(aside);
        TQfs_Result setAside = earlier.Result;
        if (setAside) {
            std::vector<TListChange> changes = TListChanges::Decode(earlier.Bytes);
            // Earlier changes stay in front because they are applied in order: 2 from before and 3
            // from now make a file of 5.
            changes.insert(changes.end(), mine.begin(), mine.end());
            setAside = TAlarmListFile(m_file).SetAside(aside, TListChanges::Encode(changes));
        }
        if (setAside)
            return aside;
        qCWarning(lcStorage, "cannot set the unsaved changes aside in %s: %s", aside.c_str(),
                  setAside.Reason().c_str());
    }
    return {};
}

void TAlarmStore::findSetAside()
{
    m_setAside.clear();
    for (const std::string &aside : asidePlaces()) {
        // The first place that has a file wins. One in the second place turns up once the first
        // file is gone, as settleSetAside searches again.
        if (Qfs_FileSystem::FileExists(aside)) {
            m_setAside = aside;
            return;
        }
    }
}

TAlarmStore::TTakenIn TAlarmStore::TakeInSetAside()
{
    findSetAside();
    if (m_setAside.empty())
        return {};
    const TAlarmListFile::TLoaded aside = TAlarmListFile(m_file).LoadBytes(m_setAside);
    if (!aside.Result) {
        failedOn(m_setAside, "cannot read", aside.Result);
        return {.Outcome = TOutcome::Blocked};
    }
    const std::vector<TListChange> changes = TListChanges::Decode(aside.Bytes);
    TListChanges::TApplied applied;
    // Passing false keeps the function from running when the list is blocked, so the counts stay
    // zero and the set-aside file is untouched.
    const TOutcome outcome = change(
        [&](std::vector<TAlarm> &alarms) {
            applied = TListChanges::Apply(changes, alarms, Capacity, [this] { return newId(); });
            return TOutcome::Done;
        },
        false);
    // Only after a real save may the file shrink or go. After SaveFailed the changes are in memory
    // alone and the file is still their only copy on disk.
    if (outcome == TOutcome::Done)
        settleSetAside(applied.NoRoom);
    return {
        .Outcome = outcome, .Made = applied.Made, .Left = applied.NoRoom.size(), .NotMade = applied.NotMade};
}

void TAlarmStore::settleSetAside(const std::vector<TListChange> &left)
{
    // If two of three added alarms found room, the file is rewritten with the third; with none
    // left over it is deleted. A failure is logged and not returned, as the list itself is already
    // saved.
    const TQfs_Result settled = left.empty()
                                    ? Qfs_FileSystem::DeleteFile(m_setAside)
                                    : TAlarmListFile(m_file).SetAside(m_setAside, TListChanges::Encode(left));
    if (!settled)
        qCWarning(lcStorage, "cannot settle the changes set aside in %s: %s", m_setAside.c_str(),
                  settled.Reason().c_str());
    findSetAside();
}
