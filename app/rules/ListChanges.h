#pragma once

#include "Alarm.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// One change this program made to the alarm list, kept when it could not be saved: the alarm
// before it and after it.
struct TListChange
{
    enum class TKind
    {
        // After is new.
        Added,
        // Before is gone.
        Deleted,
        // Before is switched on or off, as After is.
        Switched,
        // Before became After.
        Edited,
    };
    TKind Kind = TKind::Added;
    TAlarm Before{};
    TAlarm After{};

    bool operator==(const TListChange &) const = default;
};

// The changes this program made to the alarm list and could not save, as a run of changes rather
// than the list they made, so that they can be made later to the list as it is then, which other
// programs may have changed meanwhile (TListMerge has the same rules for a merge at once).
class TListChanges
{
public:
    // The changes that make mine of base, both with this program's ids: an alarm of base that
    // mine lacks is Deleted, one whose only difference is its state is Switched, one that
    // differs otherwise is Edited, in base's order; then an alarm of mine that base lacks is
    // Added, in mine's order.
    static std::vector<TListChange> Between(std::span<const TAlarm> base, std::span<const TAlarm> mine);

    // What making the changes to a list came to.
    struct TApplied
    {
        // The changes made.
        std::size_t Made = 0;
        // The alarms that found no room, left to be added later.
        std::vector<TListChange> NoRoom{};
        // Changes that could not be made, in words for the user.
        std::vector<std::string> NotMade{};
    };
    // Makes the changes, in their order, to alarms as they are now; capacity is the most alarms
    // the list holds. The alarm a change was made to is found as the same alarm
    // (TListMerge::SameAlarm), else as the one it moved on to (TListMerge::MovedOn). An added
    // alarm the list holds already is not added twice; one without room is left in NoRoom. A
    // deleted alarm goes; a switch or an edit changes only what it changed (TListMerge::Applied).
    // An edited alarm the list no longer holds is added, as the merge keeps it: nothing the
    // user typed is dropped. A deleted or switched alarm that the list no longer holds is
    // NotMade. New alarms take their ids from newId.
    static TApplied Apply(std::span<const TListChange> changes, std::vector<TAlarm> &alarms,
                          std::size_t capacity, const std::function<std::uint32_t()> &newId);
    // A change in words: switched off "Tea" (11:00 04.02.2009).
    static std::string Words(const TListChange &change);

    // The bytes of the set-aside file: a first line naming the format, then each change as a
    // letter for its kind (A, D, S, E) and the records (TAlarmRecord) of the alarm before it and
    // after it, an empty alarm for the one a change lacks.
    static std::string Encode(std::span<const TListChange> changes);
    // The changes of the bytes. A file an earlier version wrote holds the alarm list itself, its
    // records with no first line: each of its alarms is Added, which adds those the list lacks. A
    // partial change at the end, or an unknown letter, ends the changes there.
    static std::vector<TListChange> Decode(std::string_view bytes);
};
