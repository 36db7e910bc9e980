#include "Qfs_FileSystem.h"

#include "Qfs_Win32i.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <sys/file.h>
#include <unistd.h>

namespace Qfs_FileSystem {

using namespace Qfs_Win32i;

namespace {

// The system would remove a file that is open elsewhere; the share locks of open files tell.
bool heldOpen(const std::string &path)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (fd < 0)
        return false;
    const bool held = ::flock(fd, LOCK_EX | LOCK_NB) != 0;
    ::close(fd);
    return held;
}

// Without this the renamed entry may still be lost in a crash even though the data was flushed.
void flushFolderOf(const std::string &path)
{
    const std::filesystem::path folder = std::filesystem::path(path).parent_path();
    const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    ::fsync(fd);
    ::close(fd);
}

} // namespace

bool FileExists(const std::string &path)
{
    const std::uint32_t attributes = GetFileAttributes(path);
    return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

bool DeleteFile(const std::string &path)
{
    const std::uint32_t attributes = GetFileAttributes(path);
    if (attributes == INVALID_FILE_ATTRIBUTES)
        return false;
    if (attributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_READONLY) || heldOpen(path)) {
        errno = EACCES;
        return false;
    }
    return ::unlink(path.c_str()) == 0;
}

bool FlushFile(std::int32_t handle)
{
    if (handle <= 0) {
        errno = EBADF;
        return false;
    }
    return ::fsync(handle) == 0;
}

bool RenameFile(const std::string &oldPath, const std::string &newPath)
{
    if (!FitsPathBuffer(oldPath) || !FitsPathBuffer(newPath)) {
        errno = ENAMETOOLONG;
        return false;
    }
    if (std::rename(oldPath.c_str(), newPath.c_str()) != 0)
        return false;
    // The rename has happened; a failed folder flush does not undo it, so it does not fail the call.
    flushFolderOf(newPath);
    return true;
}

} // namespace Qfs_FileSystem
