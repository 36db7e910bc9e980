/*
 * Turns alarms into a run of fixed-size records and back, and carries raw bytes that are no list.
 * Both loads point the one file component at the path, open it, read from the start and close it;
 * both saves hand their data to the safe save on that same component. A missing file loads as an
 * empty success, an existing one that does not open as a failure.
 */
#include "AlarmListFile.h"

#include "AlarmRecord.h"
#include "Qfs_File.h"
#include "Qfs_FileSystem.h"
#include "Qfs_SafeSave.h"

#include <algorithm>
#include <cerrno>
#include <filesystem>

TAlarmListFile::TAlarmListFile(TQfs_File &file) : m_file(file) {}

// A folder in the list's place opens for reading on some systems and reads as nothing: it is
// refused before, so that it is never taken for an empty list.
TAlarmListFile::TLoaded TAlarmListFile::Load(const std::string &path)
{
    // The error code keeps the check from throwing; a missing path is no folder and goes on to the
    // open.
    std::error_code ignored;
    if (std::filesystem::is_directory(path, ignored))
        return {.Result = TQfs_Result::Failure(EISDIR)};
    m_file.SetFileName(path);
    m_file.CloseFile();
    if (m_file.OpenFile() != 0) {
        const TQfs_Result failure = lastFailure();
        if (Qfs_FileSystem::FileExists(path))
            return {.Result = failure};
        return {};
    }
    m_file.SeekFile(0, 0);
    TLoaded loaded;
    std::string buffer(TAlarmRecord::Size, '\0');
    // With two full records and five bytes more, the third pass reads five: two alarms load and
    // Partial holds the five bytes.
    while (m_file.FileSize() > m_file.FilePosition()) {
        // A negative count drops the alarms decoded so far, then ends the loop at the size check
        // with Partial empty.
        const std::int32_t read = m_file.ReadData(buffer.data(), TAlarmRecord::Size);
        if (read < 0)
            loaded = {.Result = lastFailure()};
        // A short read is a trailing partial record: the list ends before it.
        if (read != TAlarmRecord::Size) {
            loaded.Partial = buffer.substr(0, std::size_t(std::max(read, 0)));
            break;
        }
        loaded.Alarms.push_back(*TAlarmRecord::Decode(buffer));
    }
    m_file.CloseFile();
    return loaded;
}

TAlarmListFile::TLoaded TAlarmListFile::LoadBytes(const std::string &path)
{
    m_file.SetFileName(path);
    m_file.CloseFile();
    if (m_file.OpenFile() != 0)
        return Qfs_FileSystem::FileExists(path) ? TLoaded{.Result = lastFailure()} : TLoaded{};
    m_file.SeekFile(0, 0);
    TLoaded loaded;
    loaded.Bytes.resize(std::size_t(std::max<std::int64_t>(m_file.FileSize(), 0)));
    const std::int32_t read = m_file.ReadData(loaded.Bytes.data(), std::int32_t(loaded.Bytes.size()));
    if (read < 0)
        loaded = {.Result = lastFailure()};
    // Cut to what was really read; after a failed read nothing is left beside the failure.
    loaded.Bytes.resize(std::size_t(std::max(read, 0)));
    m_file.CloseFile();
    return loaded;
}

TQfs_Result TAlarmListFile::Save(const std::string &path, const std::vector<TAlarm> &alarms)
{
    std::vector<std::string> records;
    records.reserve(alarms.size());
    for (const TAlarm &alarm : alarms)
        records.push_back(TAlarmRecord::Encode(alarm));
    return TQfs_SafeSave(m_file).Replace(path, records);
}

TQfs_Result TAlarmListFile::SetAside(const std::string &path, const std::string &bytes)
{
    return TQfs_SafeSave(m_file).Replace(path, {bytes});
}

TQfs_Result TAlarmListFile::lastFailure() const
{
    return TQfs_Result::Failure(m_file.LastError());
}
