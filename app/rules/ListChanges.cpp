/*
 * Records unsaved work on the alarm list as single changes, which can be stored as bytes and made
 * later to a list that has altered since. Comparing two lists matches alarms by id, but applying
 * the changes matches them by content through TListMerge, because the later list may number its
 * alarms differently. Each change handled ends up counted as made, kept for lack of room, or
 * reported in words.
 */
#include "ListChanges.h"

#include "AlarmRecord.h"
#include "ListMerge.h"

#include <algorithm>
#include <unordered_map>
#include <unordered_set>

namespace {

using TKind = TListChange::TKind;

// Begins no list: a list's first byte is the length of its first alarm's time, five characters,
// never the 86 of this 'V'.
constexpr std::string_view formatLine = "VeskClock changes\n";
// The letters stand in the order of TKind: Encode uses the kind as an index and Decode turns the
// position back into a kind, so D at 1 is Deleted. Reordering either one would misread stored
// files.
constexpr std::string_view kindLetters = "ADSE";
constexpr std::size_t changeSize = 1 + 2 * std::size_t(TAlarmRecord::Size);

// The place of the alarm a change was made to in the list as it is now.
TAlarm *placeOf(const TAlarm &before, std::vector<TAlarm> &alarms)
{
    // The whole list is searched for the same alarm before a moved one is considered, so an exact
    // match wins even when it stands further down. The pointer holds only until the vector grows
    // or loses an alarm.
    const auto same =
        std::ranges::find_if(alarms, [&](const TAlarm &a) { return TListMerge::SameAlarm(a, before); });
    if (same != alarms.end())
        return &*same;
    const auto moved =
        std::ranges::find_if(alarms, [&](const TAlarm &a) { return TListMerge::MovedOn(before, a); });
    return moved == alarms.end() ? nullptr : &*moved;
}

bool holds(const std::vector<TAlarm> &alarms, const TAlarm &alarm)
{
    return std::ranges::any_of(alarms, [&](const TAlarm &a) { return TListMerge::SameAlarm(a, alarm); });
}

// The message's first line stands for it.
std::string alarmWords(const TAlarm &alarm)
{
    const std::string firstLine = alarm.Text.substr(0, alarm.Text.find_first_of("\r\n"));
    return '"' + firstLine + "\" (" + alarm.Schedule.Time() + ' ' + alarm.Schedule.Date() + ')';
}

} // namespace

std::vector<TListChange> TListChanges::Between(std::span<const TAlarm> base, std::span<const TAlarm> mine)
{
    // Holds pointers into mine, not copies. If an id occurs twice, emplace keeps the first alarm.
    std::unordered_map<std::uint32_t, const TAlarm *> mineById;
    for (const TAlarm &alarm : mine)
        mineById.emplace(alarm.Id, &alarm);
    std::unordered_set<std::uint32_t> inBase;
    std::vector<TListChange> changes;
    for (const TAlarm &before : base) {
        inBase.insert(before.Id);
        const auto found = mineById.find(before.Id);
        if (found == mineById.end()) {
            changes.push_back({.Kind = TKind::Deleted, .Before = before});
            continue;
        }
        const TAlarm &after = *found->second;
        if (after == before)
            continue;
        // The two are known to differ here, so if SameAlarm still matches them, what differs is
        // the state.
        const TKind kind = TListMerge::SameAlarm(before, after) ? TKind::Switched : TKind::Edited;
        changes.push_back({.Kind = kind, .Before = before, .After = after});
    }
    for (const TAlarm &after : mine)
        if (!inBase.contains(after.Id))
            changes.push_back({.Kind = TKind::Added, .After = after});
    return changes;
}

TListChanges::TApplied TListChanges::Apply(std::span<const TListChange> changes, std::vector<TAlarm> &alarms,
                                           std::size_t capacity, const std::function<std::uint32_t()> &newId)
{
    TApplied applied;
    const auto add = [&](const TListChange &change) {
        // Between lists deletions ahead of additions, so in a full list a deleted alarm has
        // already freed its place when an added one arrives.
        if (alarms.size() >= capacity) {
            applied.NoRoom.push_back(change);
            return;
        }
        alarms.push_back(change.After);
        // The id in the change belongs to the list it was recorded from and could clash with one
        // in this list.
        alarms.back().Id = newId();
        ++applied.Made;
    };
    for (const TListChange &change : changes) {
        TAlarm *place = change.Kind == TKind::Added ? nullptr : placeOf(change.Before, alarms);
        if (!place && (change.Kind == TKind::Added || change.Kind == TKind::Edited)) {
            // An alarm already there counts as made, so applying the same addition twice leaves
            // one alarm.
            if (holds(alarms, change.After))
                ++applied.Made;
            else
                add(change);
            continue;
        }
        if (!place) {
            applied.NotMade.push_back(Words(change) + ": not in the list now");
            continue;
        }
        // The pointer is turned into an index for erase, after which place must not be used again.
        if (change.Kind == TKind::Deleted)
            alarms.erase(alarms.begin() + (place - alarms.data()));
        else
            *place = TListMerge::Applied(change.Before, change.After, *place);
        ++applied.Made;
    }
    return applied;
}

std::string TListChanges::Words(const TListChange &change)
{
    switch (change.Kind) {
    case TKind::Added:
        return "added " + alarmWords(change.After);
    case TKind::Deleted:
        return "deleted " + alarmWords(change.Before);
    case TKind::Switched:
        return (change.After.InUse ? "switched on " : "switched off ") + alarmWords(change.Before);
    case TKind::Edited:
        break;
    }
    return "edited " + alarmWords(change.Before);
}

std::string TListChanges::Encode(std::span<const TListChange> changes)
{
    std::string bytes(formatLine);
    for (const TListChange &change : changes) {
        bytes += kindLetters[std::size_t(change.Kind)];
        bytes += TAlarmRecord::Encode(change.Before);
        bytes += TAlarmRecord::Encode(change.After);
    }
    return bytes;
}

std::vector<TListChange> TListChanges::Decode(std::string_view bytes)
{
    std::vector<TListChange> changes;
    const auto record = [&](std::size_t at) {
        // Both loops below make sure that the whole record lies within bytes before they call
        // this.
        return *TAlarmRecord::Decode(bytes.substr(at, TAlarmRecord::Size));
    };
    if (!bytes.starts_with(formatLine)) {
        for (std::size_t at = 0; at + TAlarmRecord::Size <= bytes.size(); at += TAlarmRecord::Size)
            changes.push_back({.Kind = TKind::Added, .After = record(at)});
        return changes;
    }
    // Steps by whole changes, so a tail shorter than a letter and two records is left unread.
    for (std::size_t at = formatLine.size(); at + changeSize <= bytes.size(); at += changeSize) {
        const std::size_t kind = kindLetters.find(bytes[at]);
        if (kind == std::string_view::npos)
            break;
        changes.push_back(
            {.Kind = TKind(kind), .Before = record(at + 1), .After = record(at + 1 + TAlarmRecord::Size)});
    }
    return changes;
}
