#pragma once

#include "Alarm.h"
#include "Qfs_Result.h"

#include <string>
#include <vector>

class TQfs_File;

// The alarm list file, alarm.lst: the alarms as a plain run of fixed-size records in list order
// (see TAlarmRecord), read and written through the given file component, so that its SystemEvent
// sees every step. A failure comes back with the system's reason, taken at the call that failed.
class TAlarmListFile
{
public:
    // What a load found: the alarms, or why there are none to trust.
    struct TLoaded
    {
        TQfs_Result Result{};
        std::vector<TAlarm> Alarms{};
        // The bytes of a partial record at the end, which no alarm holds.
        std::string Partial{};
        // The whole file, read by LoadBytes.
        std::string Bytes{};
        bool operator==(const TLoaded &) const = default;
    };

    explicit TAlarmListFile(TQfs_File &file);

    // The alarms of the file in file order, with no ids; an empty list when there is no file.
    // A failure, and no alarms, when the file is there but cannot be read (another program holds
    // it locked, no permission, a read that fails), so that a caller never takes it for a shorter
    // list. A trailing partial record is left out of the alarms and comes as Partial.
    TLoaded Load(const std::string &path);

    // Replaces the file with the alarms by the safe save of the file system, so a save cut
    // short, a read-only list or an unwritable folder keep the old list; the failure says why.
    TQfs_Result Save(const std::string &path, const std::vector<TAlarm> &alarms);

    // The bytes of a file that is no list (the changes set aside); none when there is no file.
    TLoaded LoadBytes(const std::string &path);

    // Keeps bytes that are no list (a partial record, changes set aside) in a file of their own,
    // by the same safe save.
    TQfs_Result SetAside(const std::string &path, const std::string &bytes);

private:
    TQfs_Result lastFailure() const;

    TQfs_File &m_file;
};
