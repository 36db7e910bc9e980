#include "ListMerge.h"

#include <algorithm>
#include <deque>
#include <optional>
#include <string>
#include <unordered_map>

namespace {

constexpr std::size_t NoPair = std::size_t(-1);

// The fields SameAlarm compares, each behind its length, as one key.
std::string sameAlarmKey(const TAlarm &alarm)
{
    std::string key;
    for (const std::string *field : {&alarm.Schedule.Time(), &alarm.Schedule.Date(), &alarm.Text,
                                     &alarm.Execute, &alarm.Schedule.Rule()})
        key += std::to_string(field->size()) + ':' + *field;
    return key;
}

// For each alarm of base, the position of its pair in theirs, or NoPair. Lists of tens of
// thousands of alarms are paired in one pass over each.
std::vector<std::size_t> pairs(std::span<const TAlarm> base, std::span<const TAlarm> theirs)
{
    std::unordered_map<std::string, std::deque<std::size_t>> unpaired;
    for (std::size_t t = 0; t < theirs.size(); ++t)
        unpaired[sameAlarmKey(theirs[t])].push_back(t);
    std::vector<std::size_t> pairOf(base.size(), NoPair);
    for (std::size_t b = 0; b < base.size(); ++b) {
        const auto found = unpaired.find(sameAlarmKey(base[b]));
        if (found == unpaired.end() || found->second.empty())
            continue;
        pairOf[b] = found->second.front();
        found->second.pop_front();
    }
    return pairOf;
}

std::unordered_map<std::uint32_t, const TAlarm *> byId(std::span<const TAlarm> alarms)
{
    std::unordered_map<std::uint32_t, const TAlarm *> index;
    for (const TAlarm &alarm : alarms)
        index.emplace(alarm.Id, &alarm);
    return index;
}

// The fields a firing or a snooze leaves alone, each behind its length, as one key.
std::string movedOnKey(const TAlarm &alarm)
{
    std::string key;
    for (const std::string *field : {&alarm.Text, &alarm.Execute, &alarm.Schedule.Rule()})
        key += std::to_string(field->size()) + ':' + *field;
    return key;
}

// pairs, and then each alarm of base left without one with the first unpaired alarm of theirs it
// moved on to (TListMerge::MovedOn), so that a firing there is not taken for an edit.
std::vector<std::size_t> pairsMovedOnToo(std::span<const TAlarm> base, std::span<const TAlarm> theirs)
{
    std::vector<std::size_t> pairOf = pairs(base, theirs);
    std::vector<bool> paired(theirs.size(), false);
    for (std::size_t pair : pairOf)
        if (pair != NoPair)
            paired[pair] = true;
    std::unordered_map<std::string, std::vector<std::size_t>> unpaired;
    for (std::size_t t = 0; t < theirs.size(); ++t)
        if (!paired[t])
            unpaired[movedOnKey(theirs[t])].push_back(t);
    for (std::size_t b = 0; b < base.size(); ++b) {
        const auto found = pairOf[b] == NoPair ? unpaired.find(movedOnKey(base[b])) : unpaired.end();
        if (found == unpaired.end())
            continue;
        std::vector<std::size_t> &candidates = found->second;
        const auto moved = std::find_if(candidates.begin(), candidates.end(), [&](std::size_t t) {
            return TListMerge::MovedOn(base[b], theirs[t]);
        });
        if (moved == candidates.end())
            continue;
        pairOf[b] = *moved;
        candidates.erase(moved);
    }
    return pairOf;
}

TAlarm withoutId(TAlarm alarm)
{
    alarm.Id = 0;
    return alarm;
}

} // namespace

bool TListMerge::SameAlarm(const TAlarm &left, const TAlarm &right)
{
    return left.Schedule == right.Schedule && left.Text == right.Text && left.Execute == right.Execute;
}

// Steps of minutes and hours move an alarm on in real time: across the hour the clocks go back
// through, 02:30 moves on to 02:00, a wall time that comes again after it.
bool TListMerge::MovedOn(const TAlarm &earlier, const TAlarm &later)
{
    if (!earlier.Schedule.Point() || !later.Schedule.Point())
        return false;
    const auto from = earlier.Schedule.Moment()->RealMoments();
    const auto to = later.Schedule.Moment()->RealMoments();
    return earlier.Text == later.Text && earlier.Execute == later.Execute &&
           earlier.Schedule.Rule() == later.Schedule.Rule() && from && to && to->Second > from->First;
}

TAlarm TListMerge::Applied(const TAlarm &before, const TAlarm &after, TAlarm now)
{
    if (after.Schedule != before.Schedule)
        now.Schedule = after.Schedule;
    if (after.Text != before.Text)
        now.Text = after.Text;
    if (after.Execute != before.Execute)
        now.Execute = after.Execute;
    if (after.InUse != before.InUse)
        now.InUse = after.InUse;
    return now;
}

std::vector<TAlarm> TListMerge::Merge(std::span<const TAlarm> base, std::span<const TAlarm> mine,
                                      std::span<const TAlarm> theirs)
{
    std::vector<std::optional<TAlarm>> merged(theirs.begin(), theirs.end());
    std::vector<TAlarm> appended;
    const std::vector<std::size_t> pairOf = pairsMovedOnToo(base, theirs);
    const auto mineById = byId(mine);
    const auto baseById = byId(base);
    for (std::size_t b = 0; b < base.size(); ++b) {
        const auto found = mineById.find(base[b].Id);
        const TAlarm *now = found == mineById.end() ? nullptr : found->second;
        const std::size_t pair = pairOf[b];
        if (!now) {
            if (pair != NoPair)
                merged[pair].reset();
        } else if (*now != base[b]) {
            if (pair == NoPair) {
                appended.push_back(*now);
                continue;
            }
            merged[pair] = Applied(base[b], *now, *merged[pair]);
        }
    }
    for (const TAlarm &alarm : mine)
        if (!baseById.contains(alarm.Id))
            appended.push_back(alarm);

    std::vector<TAlarm> result;
    for (const std::optional<TAlarm> &alarm : merged)
        if (alarm)
            result.push_back(withoutId(*alarm));
    for (const TAlarm &alarm : appended)
        result.push_back(withoutId(alarm));
    return result;
}

void TListMerge::CarryIds(std::span<TAlarm> fresh, std::span<const TAlarm> known,
                          const std::function<std::uint32_t()> &newId)
{
    const std::vector<std::size_t> pairOf = pairs(known, fresh);
    std::vector<bool> carried(fresh.size(), false);
    for (std::size_t k = 0; k < known.size(); ++k)
        if (pairOf[k] != NoPair) {
            fresh[pairOf[k]].Id = known[k].Id;
            carried[pairOf[k]] = true;
        }
    for (std::size_t f = 0; f < fresh.size(); ++f)
        if (!carried[f])
            fresh[f].Id = newId();
}
