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
    // Whether `later` may be `earlier` after a firing or a snooze, which move an alarm's time and
    // date forward and leave its message, program and rule alone.
    static bool MovedOn(const TAlarm &earlier, const TAlarm &later);
    // The changes from before to after made to now, which may have moved on or been switched
    // meanwhile. The schedule counts as one field: time, date and rule are read together, so a
    // schedule changed in any of them stands as entered, and one left alone keeps now's, moved on
    // or not. The message, the program and the on/off state each take after's value where it
    // differs from before's and keep now's otherwise. Now's id is kept.
    static TAlarm Applied(const TAlarm &before, const TAlarm &after, TAlarm now);

    // The list to save. base is the list as this program last read or wrote the file, mine the
    // list now, both with this program's row ids; theirs is the file as it is now. Each alarm of
    // base is paired, in order, with the first unpaired same alarm of theirs, and one left without
    // then with the first unpaired alarm of theirs it moved on to (MovedOn: the other program
    // fired or snoozed it); then what changed from base to mine is done to theirs: a deleted
    // alarm goes, an edited or switched one takes the fields changed here in place (Applied: a
    // state switched only there stays as there, so an alarm the other program fired stays off,
    // and a schedule left alone here stays moved on), and new alarms follow at the end in list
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
