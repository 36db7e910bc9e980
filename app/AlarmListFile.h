#pragma once

#include "Alarm.h"

#include <optional>
#include <string>
#include <vector>

class TQfs_File;

// The alarm list file, alarm.lst: the alarms as a plain run of fixed-size records in list order
// (see TAlarmRecord), read and written through the given file component, so that its SystemEvent
// sees every step.
class TAlarmListFile
{
public:
    explicit TAlarmListFile(TQfs_File &file);

    // The alarms of the file in file order, with no ids; an empty list when there is no file.
    // Nothing when the file is there but cannot be read (another program holds it locked, no
    // permission, a read that fails), so that a caller never takes it for a shorter list. A
    // trailing partial record is left out.
    std::optional<std::vector<TAlarm>> Load(const std::string &path);

    // Replaces the file with the alarms by the safe save of the file system, so a save cut
    // short, a read-only list or an unwritable folder keep the old list; false then, and nothing
    // else reports it.
    bool Save(const std::string &path, const std::vector<TAlarm> &alarms);

private:
    bool writeRecords(const std::string &path, const std::vector<TAlarm> &alarms);

    TQfs_File &m_file;
};
