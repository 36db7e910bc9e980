#pragma once

#include "Alarm.h"
#include "AlarmMoment.h"
#include "ListChanges.h"
#include "Qfs_FileSystem.h"
#include "Qfs_LockFile.h"
#include "Qfs_Result.h"

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class TQfs_File;

// The alarm list the program owns: the alarms of alarm.lst as values, each with an id that lasts
// while the program runs. The options window shows them and the command line prints them; both
// change them only through this list, which saves every change at once.
// The file may be shared with other programs (the same user on a second display, a command typed
// in a terminal): every change is made under the list's lock file, to the file as it is then, and
// put in place by the safe replace, so that no program's change is lost (TListMerge). The list
// holds no widget and needs no display.
class TAlarmStore
{
public:
    // A list of this many alarms has no room for another: the options window then has no add-row.
    static constexpr std::size_t Capacity = 10;
    // What every window and command says when a change finds the list full.
    static constexpr const char *NoRoomWords = "No room for another alarm";

    // What a change came to, the same for every change and every caller. Done: in the list and
    // in the file. A change that could not go into the file (ReadFailed: the file is there but
    // cannot be read; LockBusy: another program holds the list's lock; SaveFailed: the file
    // cannot be written) is made all the same: it stays in the list, unsaved, Failure() says why,
    // and it goes into the file, merged, with the next save that succeeds; a file that could not
    // be read is never written over. It is never Done. NotFound, NoRoom and Blocked (the file
    // cannot be read or locked now, and the change waits for it) leave the list as it was.
    enum class TOutcome
    {
        Done,
        NotFound,
        NoRoom,
        Blocked,
        ReadFailed,
        LockBusy,
        SaveFailed,
    };
    // The change is in the list, saved or not.
    static bool IsMade(TOutcome outcome);

    // The list of the file at path, read and written through the given file component. A change
    // waits lockPatience at most for another program's hold of the list's lock.
    TAlarmStore(TQfs_File &file, std::string path, std::chrono::milliseconds lockPatience);

    const std::string &Path() const { return m_path; }
    const std::vector<TAlarm> &Alarms() const { return m_alarms; }
    // The alarm with that id; none when it has gone.
    const TAlarm *Find(std::uint32_t id) const;
    // Room for one more alarm while `reserved` more are promised elsewhere (an add the editor has
    // open): the list holds fewer than Capacity alarms with them.
    bool HasRoom(std::size_t reserved = 0) const;
    // An alarm is switched on.
    bool AnyOn() const;
    // Why the last read or save failed, in words for the user, with the system's reason.
    const std::string &Failure() const { return m_failure; }
    // A change is in the list but not yet in the file.
    bool Unsaved() const { return m_unsaved; }
    // The file this program had read or written with alarms was removed meanwhile: its alarms
    // were kept, unsaved, and go back into the file with the next save. Until the file is read
    // again.
    bool Vanished() const { return m_vanished; }
    // Where the bytes of a partial record found at the end of the file were kept, since the next
    // save leaves them out; empty when none was found (or they could not be kept).
    const std::string &PartialAside() const { return m_partialAside; }
    // No lock file could be had beside the list, so its folder is locked instead.
    bool LocksFolder() const { return m_lock.LocksFolder(); }

    // Makes the alarms the file's; a missing file is an empty list, unless it vanished (see
    // Vanished). ReadFailed when the file is
    // there but cannot be read: the alarms stay as they were, and the next read tries again.
    TOutcome Read();
    // When another program saved the file since this one last read or wrote it, reads it and
    // makes this list's unsaved changes to it. True when it was read.
    bool ReadIfChanged();
    // ReadIfChanged, and a save of the changes still unsaved. True when the file was read.
    bool Sync();

    // Appends an alarm, with a new id, when there is room.
    TOutcome Add(TAlarm alarm, std::size_t reserved = 0);
    // The user's edit of an alarm: `given` as the editor was given it, `edited` as the editor gave
    // it back. Only what the user changed is changed (TListMerge::Applied): a field left alone
    // keeps the value the alarm has now, which a firing, a switch or a snooze here or in another
    // program may have changed while the editor was open. Time, date and rule go together: with
    // only the message changed, a daily alarm that rang meanwhile stays on its next day; with the
    // time changed, the time and date stand as entered. An edit that changes nothing changes
    // and writes nothing. The alarm is found by its id, else, after another program fired or
    // snoozed it, as the alarm it moved on to (TListMerge::MovedOn). When it was deleted or
    // changed elsewhere, the edited one is added at the end: what the user typed is never dropped.
    TOutcome Edit(const TAlarm &given, const TAlarm &edited);
    TOutcome SetInUse(std::uint32_t id, bool inUse);
    // Deletes an alarm; `removed`, when given, takes it as it was deleted, with what another
    // program changed in it meanwhile.
    TOutcome Remove(std::uint32_t id, TAlarm *removed = nullptr);
    // Fires a due alarm at now (TDueRule::Fired): a repeating one moves on to its next occurrence
    // and stays on, any other is switched off; `rung`, when given, takes the alarm as it rang.
    // Done only when the list, as the file has it now, still holds the alarm switched on, so that
    // of two programs over one file only one fires it: the other one's firing switched it off or
    // moved it on, which makes it another alarm (TListMerge::SameAlarm) with another id here. When the file
    // cannot be read or locked now, the alarm stays as it is (Blocked) unless evenUnsaved, which
    // fires it here all the same, to be saved later (ReadFailed, LockBusy).
    TOutcome Fire(std::uint32_t id, const TAlarmMoment &now, TAlarm *rung = nullptr,
                  bool evenUnsaved = false);
    // Puts an alarm that rang off to `snoozed`. A repeating alarm's row stays on its next
    // occurrence and `snoozed` is added as a new alarm when there is room
    // (TSnoozeRule::KeepsItsRow). Any other goes in its own place while that still holds the
    // alarm as it rang, else in the place of the same alarm, else as a new alarm when there is
    // room.
    TOutcome PutOff(const TAlarm &rung, const TAlarm &snoozed, std::size_t reserved = 0);
    // Saves the list as it is, with the other program's changes taken in.
    TOutcome Save();
    // At the program's end: a change still unsaved is saved once more, with the lock's full
    // patience; when that fails too, the changes this program made since it last read or wrote
    // the file (TListChanges: added, deleted, switched, edited) are set aside beside the list as
    // "<list>.unsaved", or, when that folder takes no file, in the user's state folder
    // (TAlarmListPlace::StateFolderAside), after the changes an earlier end left in that file.
    // The path of that file; empty when none was needed or it could not be written either.
    std::string SetAsideUnsaved();

    // What taking in the changes set aside came to: the change's outcome, how many changes were
    // made to the list, how many alarms found no room there and stay in the file, and the changes
    // that could not be made, in words.
    struct TTakenIn
    {
        TOutcome Outcome = TOutcome::NotFound;
        std::size_t Made = 0;
        std::size_t Left = 0;
        std::vector<std::string> NotMade{};
        bool operator==(const TTakenIn &) const = default;
    };
    // The file in which an earlier run set its unsaved changes aside, found by the last Read or
    // TakeInSetAside: beside the list first, else in the state folder; empty when there is none.
    const std::string &SetAside() const { return m_setAside; }
    // Makes the changes of SetAside() to the list as the file has it now (TListChanges::Apply),
    // in their order, and saves the list. Once that is saved the file goes, or keeps only the
    // added alarms that found no room. When the list cannot be read or locked now, nothing
    // changes (Blocked); when it cannot be saved, the changes stay in the list unsaved and the
    // file stays as well.
    TTakenIn TakeInSetAside();

private:
    using TChange = std::function<TOutcome(std::vector<TAlarm> &alarms)>;

    // Runs a change under the lock on the list as the file has it now, and saves it. When the
    // file cannot be read or locked, the change is made to the list unsaved if keepWhenBlocked,
    // else it is Blocked.
    TOutcome change(const TChange &apply, bool keepWhenBlocked = true);
    bool takeInOtherChanges();
    // Keeps the alarms when the file that held them is gone at stamp: a vanished list is not an
    // empty one. True when it did.
    bool keepVanished(const Qfs_FileSystem::TFileStamp &stamp);
    TOutcome save();
    TAlarm *find(std::uint32_t id);
    // The place of an alarm as it rang: its own while that still holds it, else the same alarm's.
    TAlarm *placeOf(const TAlarm &rung);
    // The place of an alarm the editor was given: its own, else the alarm it moved on to.
    TAlarm *placeOfEdited(const TAlarm &given);
    std::uint32_t newId() { return m_nextId++; }
    void failed(const std::string &what, const TQfs_Result &result = {});
    void failedOn(const std::string &path, const std::string &what, const TQfs_Result &result);
    void keepPartialAside(const std::string &bytes);
    // Where unsaved alarms are set aside, in the order they are tried and looked for.
    std::vector<std::string> asidePlaces() const;
    void findSetAside();
    // The set-aside file once its changes are in the saved list: gone, or holding those left.
    void settleSetAside(const std::vector<TListChange> &left);

    TQfs_File &m_file;
    const std::string m_path;
    TQfs_LockFile m_lock{m_path};
    const std::chrono::milliseconds m_lockPatience;
    std::vector<TAlarm> m_alarms;
    // The list as this program last read or wrote the file, with the ids of m_alarms, and the
    // file's stamp then: what tells this program's changes from another program's.
    std::vector<TAlarm> m_base;
    Qfs_FileSystem::TFileStamp m_stamp;
    std::uint32_t m_nextId = 1;
    std::string m_failure;
    bool m_unsaved = false;
    bool m_vanished = false;
    std::string m_partialAside;
    std::string m_setAside;
};
