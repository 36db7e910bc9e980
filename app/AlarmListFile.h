#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class TQfs_File;

// One alarm as alarm.lst stores it. The strings are Windows-1251 bytes; Text keeps its line
// breaks as CR LF.
struct TAlarmRecord
{
    std::string Time;
    std::string Date;
    std::string Text;
    std::string Execute;
    std::string Rule;
    bool InUse = false;

    bool operator==(const TAlarmRecord &) const = default;
};

// The alarm list file, alarm.lst: a plain run of fixed 1,281-byte records, one per alarm, with no
// header or count. Each record holds five 256-byte slots (a length byte, then up to 255
// characters) for Time, Date, Text, Execute and Rule, and one InUse byte.
//
// All file access goes through the given file component, so its SystemEvent sees every step.
class TAlarmListFile
{
public:
    static constexpr std::int32_t RecordSize = 1281;
    static constexpr std::size_t SlotSize = 256;
    static constexpr std::size_t MaxStringLength = 255;
    static constexpr const char *FileName = "alarm.lst";

    explicit TAlarmListFile(TQfs_File &file);

    // The record's bytes. Each string is cut to its first 255 characters; a bare LF in Text is
    // stored as CR LF first, so a line break counts as two characters.
    static std::string EncodeRecord(const TAlarmRecord &record);
    // The alarm held in exactly RecordSize bytes of any content; no result for any other length.
    static std::optional<TAlarmRecord> DecodeRecord(std::string_view bytes);

    // Where the list lives: an alarm.lst beside the executable (a portable install) when one
    // stands there, else $XDG_DATA_HOME/VeskClock/alarm.lst (~/.local/share by default).
    static std::string DefaultPath();

    // The records of the file in file order; none when it is missing or unreadable. A trailing
    // partial record is left out, and a failed read ends the list where it stands.
    std::vector<TAlarmRecord> Load(const std::string &path);

    // Replaces the file with the records. The new list is written and flushed to a temporary file
    // beside it and then renamed over it, so a save cut short leaves the old list whole. A
    // read-only file or an unwritable folder keeps the old list; false then, and nothing else
    // reports it. A symbolic link is written through to its target. A missing folder is created.
    bool Save(const std::string &path, const std::vector<TAlarmRecord> &records);

private:
    bool writeRecords(const std::string &path, const std::vector<TAlarmRecord> &records);

    TQfs_File &m_file;
};
