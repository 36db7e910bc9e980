/*
 * Reads and writes the alarm list as consecutive records of TAlarmRecord::Size bytes through one
 * borrowed TQfs_File. Load and writeRecords each point that component at their own path and close
 * it before opening, so neither depends on the file used before. Failures travel back as a
 * TQfs_Result built from the component's last error.
 */
#include "AlarmListFile.h"

#include "AlarmRecord.h"
#include "Qfs_File.h"
#include "Qfs_FileSystem.h"

TAlarmListFile::TAlarmListFile(TQfs_File &file) : m_file(file) {}

TAlarmListFile::TLoaded TAlarmListFile::Load(const std::string &path)
{
    m_file.SetFileName(path);
    m_file.CloseFile();
    if (m_file.OpenFile() != 0) {
        // The error is captured before FileExists decides whether it counts: a missing file is
        // just an empty list.
        const TQfs_Result failure = lastFailure();
        if (Qfs_FileSystem::FileExists(path))
            return {.Result = failure};
        return {};
    }
    m_file.SeekFile(0, 0);
    TLoaded loaded;
    std::string buffer(TAlarmRecord::Size, '\0');
    while (m_file.FileSize() > m_file.FilePosition()) {
        const std::int32_t read = m_file.ReadData(buffer.data(), TAlarmRecord::Size);
        // A failed read replaces the whole result, dropping alarms already decoded; the size check
        // below then ends the loop, since a negative count never equals Size.
        if (read < 0)
            loaded = {.Result = lastFailure()};
        // A short read is a trailing partial record: the list ends before it.
        if (read != TAlarmRecord::Size)
            break;
        loaded.Alarms.push_back(*TAlarmRecord::Decode(buffer));
    }
    m_file.CloseFile();
    return loaded;
}

TQfs_Result TAlarmListFile::Save(const std::string &path, const std::vector<TAlarm> &alarms)
{
    return Qfs_FileSystem::ReplaceFile(
        path, [&](const std::string &temporaryPath) { return writeRecords(temporaryPath, alarms); });
}

TQfs_Result TAlarmListFile::writeRecords(const std::string &path, const std::vector<TAlarm> &alarms)
{
    m_file.SetFileName(path);
    m_file.CloseFile();
    if (m_file.NewFile() != 0)
        return lastFailure();
    m_file.SeekFile(0, 0);
    TQfs_Result result;
    for (const TAlarm &alarm : alarms) {
        if (m_file.WriteData(TAlarmRecord::Encode(alarm).data(), TAlarmRecord::Size) != TAlarmRecord::Size) {
            result = lastFailure();
            break;
        }
    }
    m_file.CloseFile();
    return result;
}

TQfs_Result TAlarmListFile::lastFailure() const
{
    return TQfs_Result::Failure(m_file.LastError());
}
