#include "AlarmListFile.h"

#include "AlarmRecord.h"
#include "Qfs_File.h"
#include "Qfs_FileSystem.h"

TAlarmListFile::TAlarmListFile(TQfs_File &file) : m_file(file) {}

std::optional<std::vector<TAlarm>> TAlarmListFile::Load(const std::string &path)
{
    std::vector<TAlarm> alarms;
    m_file.SetFileName(path);
    m_file.CloseFile();
    if (m_file.OpenFile() != 0) {
        if (Qfs_FileSystem::FileExists(path))
            return std::nullopt;
        return alarms;
    }
    m_file.SeekFile(0, 0);
    std::string buffer(TAlarmRecord::Size, '\0');
    bool readFailed = false;
    while (m_file.FileSize() > m_file.FilePosition()) {
        const std::int32_t read = m_file.ReadData(buffer.data(), TAlarmRecord::Size);
        readFailed = read < 0;
        // A short read is a trailing partial record: the list ends before it.
        if (read != TAlarmRecord::Size)
            break;
        alarms.push_back(*TAlarmRecord::Decode(buffer));
    }
    m_file.CloseFile();
    if (readFailed)
        return std::nullopt;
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
