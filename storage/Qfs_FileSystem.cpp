#include "Qfs_FileSystem.h"

#include "Qfs_PosixCalls.h"

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Qfs_FileSystem {

using namespace Qfs_PosixCalls;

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

bool isReadOnly(const std::string &path)
{
    return EntryAt(path).Entry == TEntry::ReadOnlyFile;
}

// The new file takes the old one's place, so it takes its permissions too: a list the user made
// private stays private. The owner and group only follow where the system lets this user set
// them; the mode is what matters.
TQfs_Result flushWithPermissionsOf(const std::string &temporaryPath, const std::string &target)
{
    const int fd = ::open(temporaryPath.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY);
    if (fd < 0)
        return TQfs_Result::FailureOfErrno();
    struct stat old
    {};
    TQfs_Result result;
    if (::stat(target.c_str(), &old) == 0) {
        if (::fchmod(fd, old.st_mode & 07777) != 0)
            result = TQfs_Result::FailureOfErrno();
        [[maybe_unused]] const int owned = ::fchown(fd, old.st_uid, old.st_gid);
    }
    if (::fsync(fd) != 0 && result)
        result = TQfs_Result::FailureOfErrno();
    ::close(fd);
    return result;
}

// Two saves of one file at once, from two programs or two threads, each write their own
// temporary file: with a shared name one would rename or remove the other's half-written file.
std::string temporaryPathOf(const std::string &target)
{
    static std::atomic<unsigned> saves = 0;
    return target + ".tmp." + std::to_string(::getpid()) + '.' + std::to_string(saves++);
}

} // namespace

std::string FollowLinks(const std::string &path)
{
    std::filesystem::path current = path;
    std::error_code error;
    for (int step = 0; step < 40 && std::filesystem::is_symlink(current, error); ++step) {
        const std::filesystem::path target = std::filesystem::read_symlink(current, error);
        if (error)
            break;
        current = target.is_absolute() ? target : current.parent_path() / target;
    }
    return current.string();
}

void CreateFolderOf(const std::string &path)
{
    std::filesystem::path folder;
    for (const std::filesystem::path &part : std::filesystem::path(path).parent_path()) {
        folder /= part;
        ::mkdir(folder.c_str(), 0700);
    }
}

TFileStamp FileStamp(const std::string &path)
{
    struct stat status = {};
    if (::stat(path.c_str(), &status) != 0)
        return {};
    return {.Exists = true,
            .Device = status.st_dev,
            .Inode = status.st_ino,
            .Size = status.st_size,
            .Modified = status.st_mtim.tv_sec * 1'000'000'000 + status.st_mtim.tv_nsec,
            .Changed = status.st_ctim.tv_sec * 1'000'000'000 + status.st_ctim.tv_nsec};
}

bool FileExists(const std::string &path)
{
    const TEntry entry = EntryAt(path).Entry;
    return entry == TEntry::File || entry == TEntry::ReadOnlyFile;
}

TQfs_Result DeleteFile(const std::string &path)
{
    const TEntryAt found = EntryAt(path);
    if (!found.Result)
        return found.Result;
    if (found.Entry == TEntry::Folder)
        return TQfs_Result::Failure(EISDIR);
    if (found.Entry == TEntry::ReadOnlyFile)
        return TQfs_Result::Failure(EACCES);
    if (heldOpen(path))
        return TQfs_Result::Failure(EBUSY);
    return ::unlink(path.c_str()) == 0 ? TQfs_Result() : TQfs_Result::FailureOfErrno();
}

TQfs_Result FlushFile(std::int32_t handle)
{
    if (handle <= 0)
        return TQfs_Result::Failure(EBADF);
    return ::fsync(handle) == 0 ? TQfs_Result() : TQfs_Result::FailureOfErrno();
}

TQfs_Result RenameFile(const std::string &oldPath, const std::string &newPath)
{
    if (!IsWholePath(oldPath) || !IsWholePath(newPath))
        return TQfs_Result::Failure(EINVAL);
    if (std::rename(oldPath.c_str(), newPath.c_str()) != 0)
        return TQfs_Result::FailureOfErrno();
    // The rename has happened; a failed folder flush does not undo it, so it does not fail the call.
    flushFolderOf(newPath);
    return {};
}

TQfs_Result ReplaceFile(const std::string &path, const TWriter &write)
{
    const std::string target = FollowLinks(path);
    // Renaming would replace a read-only file; the user marked it so to keep it as it is.
    if (isReadOnly(target))
        return TQfs_Result::Failure(EACCES);
    CreateFolderOf(target);
    const std::string temporaryPath = temporaryPathOf(target);
    TQfs_Result result = write(temporaryPath);
    if (result)
        result = flushWithPermissionsOf(temporaryPath, target);
    if (result)
        result = RenameFile(temporaryPath, target);
    if (!result)
        ::unlink(temporaryPath.c_str());
    return result;
}

} // namespace Qfs_FileSystem
