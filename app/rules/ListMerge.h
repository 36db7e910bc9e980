#pragma once

#include "Alarm.h"

#include <cstdint>
#include <functional>
#include <span>
#include <vector>

// How this program's changes to the alarm list meet what another program sharing the file (the
// same user on a second display) saved meanwhile, so that neither program's changes are lost.
class TListMerge
{
public:
    // Two versions of one alarm: equal in every field but the id and the on/off state, which
    // firing changes.
    static bool SameAlarm(const TAlarm &left, const TAlarm &right);

    // The list to save. base is the list as this program last read or wrote the file, mine the
    // list now, both with this program's row ids; theirs is the file as it is now. Each alarm of
    // base is paired, in order, with the first unpaired same alarm of theirs; then what changed
    // from base to mine is done to theirs: a deleted alarm goes, an edited one takes its new
    // fields in place, a switched one its new state (a state switched only there stays as there,
    // so an alarm the other program fired stays off), and new alarms follow at the end in list
    // order. An alarm edited or switched here that has no pair, because the other program
    // edited or deleted it, is kept as well, at the end: nothing the user typed is dropped.
    // The result holds no ids. With theirs equal to base it is mine.
    static std::vector<TAlarm> Merge(std::span<const TAlarm> base, std::span<const TAlarm> mine,
                                     std::span<const TAlarm> theirs);

    // Gives the alarms of a list just read or merged the ids of the alarms this program knew:
    // each known alarm, in order, hands its id to the first same alarm (SameAlarm) of fresh that
    // has none yet; the others get new ids from newId. So an alarm keeps its id through another
    // program's saves as long as it is the same alarm.
    static void CarryIds(std::span<TAlarm> fresh, std::span<const TAlarm> known,
                         const std::function<std::uint32_t()> &newId);
};
