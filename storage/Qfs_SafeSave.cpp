/*
 * Saves by giving ReplaceFile a callback that writes the chunks through the shared component to
 * the temporary path it is handed, and that returns how the writing went.
 */
#include "Qfs_SafeSave.h"

#include "Qfs_File.h"
#include "Qfs_FileSystem.h"

#include <cstdint>

TQfs_SafeSave::TQfs_SafeSave(TQfs_File &file) : m_file(file) {}

TQfs_Result TQfs_SafeSave::Replace(const std::string &path, const std::vector<std::string> &chunks)
{
    return Qfs_FileSystem::ReplaceFile(
        path, [&](const std::string &temporaryPath) { return writeChunks(temporaryPath, chunks); });
}

TQfs_Result TQfs_SafeSave::writeChunks(const std::string &path, const std::vector<std::string> &chunks)
{
    m_file.SetFileName(path);
    m_file.CloseFile();
    if (m_file.NewFile() != 0)
        return lastFailure();
    m_file.SeekFile(0, 0);
    TQfs_Result result;
    for (const std::string &chunk : chunks) {
        const auto size = std::int32_t(chunk.size());
        if (m_file.WriteData(chunk.data(), size) != size) {
            // Taken before the CloseFile below, so that closing cannot put another error in place
            // of the write's own.
            result = lastFailure();
            break;
        }
    }
    m_file.CloseFile();
    return result;
}

TQfs_Result TQfs_SafeSave::lastFailure() const
{
    return TQfs_Result::Failure(m_file.LastError());
}
