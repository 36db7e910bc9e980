#include "AlarmListFile.h"

#include "AlarmRecord.h"
#include "Qfs_File.h"
#include "Qfs_FileSystem.h"

TAlarmListFile::TAlarmListFile(TQfs_File &file) : m_file(file) {}

std::vector<TAlarm> TAlarmListFile::Load(const std::string &path)
{
    std::vector<TAlarm> alarms;
    m_file.SetFileName(path);
    m_file.CloseFile();
    m_file.OpenFile();
    m_file.SeekFile(0, 0);
    std::string buffer(TAlarmRecord::Size, '\0');
    // A missing file gives the same failure value for size and position, so nothing is read.
    for (;;) {
        const std::int64_t size = m_file.FileSize();
        if (size == m_file.FilePosition())
            break;
        // A short read is a trailing partial record, a failed one leaves the position where it
        // was; either way the list ends here rather than looping on the same bytes.
        if (m_file.ReadData(buffer.data(), TAlarmRecord::Size) != TAlarmRecord::Size)
            break;
        alarms.push_back(*TAlarmRecord::Decode(buffer));
    }
    m_file.CloseFile();
    return alarms;
}

bool TAlarmListFile::Save(const std::string &path, const std::vector<TAlarm> &alarms)
{
    return Qfs_FileSystem::ReplaceFile(
        path, [&](const std::string &temporaryPath) { return writeRecords(temporaryPath, alarms); });
}

bool TAlarmListFile::writeRecords(const std::string &path, const std::vector<TAlarm> &alarms)
{
    m_file.SetFileName(path);
    m_file.CloseFile();
    if (m_file.NewFile() != 0)
        return false;
    m_file.SeekFile(0, 0);
    bool written = true;
    for (const TAlarm &alarm : alarms)
        written = written && m_file.WriteData(TAlarmRecord::Encode(alarm).data(), TAlarmRecord::Size) ==
                                 TAlarmRecord::Size;
    m_file.CloseFile();
    return written;
}
