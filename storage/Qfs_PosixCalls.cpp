#include "Qfs_PosixCalls.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

static_assert(sizeof(off_t) == 8, "file positions must be 64-bit");

namespace Qfs_PosixCalls {

namespace {

TOpened failedOpen(int error)
{
    return {.Handle = -1, .Result = TQfs_Result::Failure(error)};
}

// Closes a half-opened descriptor without losing the reason it is given up.
TOpened closeAndFail(int fd, int error)
{
    ::close(fd);
    return failedOpen(error);
}

// Handle 0 means "no file", so a descriptor 0 (free when standard input was closed) is moved up.
int moveAboveZero(int fd)
{
    if (fd != 0)
        return fd;
    const int moved = ::fcntl(fd, F_DUPFD_CLOEXEC, 1);
    ::close(fd);
    return moved;
}

// Sharing is kept with advisory locks taken by every opener: an exclusive opener holds the only
// lock, sharing openers hold shared ones.
bool takeShareLock(int fd, TSharing sharing)
{
    return ::flock(fd, (sharing == TSharing::Shared ? LOCK_SH : LOCK_EX) | LOCK_NB) == 0;
}

bool ownerMayWrite(mode_t mode)
{
    return (mode & S_IWUSR) != 0;
}

// Repeats a read or write step until count bytes have moved, the end is reached or the step fails.
template <typename Step> TTransferred transferAll(std::int32_t handle, std::int32_t count, Step step)
{
    if (handle <= 0)
        return {.Result = TQfs_Result::Failure(EBADF)};
    if (count < 0)
        return {.Result = TQfs_Result::Failure(EINVAL)};
    TTransferred transferred;
    while (transferred.Bytes < count) {
        const ssize_t moved = step(transferred.Bytes, count - transferred.Bytes);
        if (moved == 0)
            break;
        if (moved < 0) {
            if (errno == EINTR)
                continue;
            transferred.Result = TQfs_Result::FailureOfErrno();
            break;
        }
        transferred.Bytes += static_cast<std::int32_t>(moved);
    }
    return transferred;
}

} // namespace

bool IsWholePath(const std::string &path)
{
    return path.find('\0') == std::string::npos;
}

TOpened Open(const std::string &path, TAccess access, TSharing sharing, TOpening opening)
{
    if (!IsWholePath(path))
        return failedOpen(EINVAL);
    const bool writing = access == TAccess::ReadWrite;
    // Not blocking keeps a FIFO from hanging the open; it is turned away below as not a regular file.
    // Emptying waits until the sharing lock is held, so a refused opener cuts nothing.
    int flags = (writing ? O_RDWR : O_RDONLY) | O_CLOEXEC | O_NOCTTY | O_NONBLOCK;
    if (opening == TOpening::CreateEmpty)
        flags |= O_CREAT;
    const int fd = moveAboveZero(::open(path.c_str(), flags, 0666));
    if (fd < 0)
        return failedOpen(errno);

    struct stat status = {};
    if (::fstat(fd, &status) != 0)
        return closeAndFail(fd, errno);
    if (!S_ISREG(status.st_mode))
        return closeAndFail(fd, S_ISDIR(status.st_mode) ? EISDIR : EACCES);
    if (writing && !ownerMayWrite(status.st_mode))
        return closeAndFail(fd, EACCES);
    if (!takeShareLock(fd, sharing))
        return closeAndFail(fd, EBUSY);
    if (opening == TOpening::CreateEmpty && ::ftruncate(fd, 0) != 0)
        return closeAndFail(fd, errno);
    if (::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK) != 0)
        return closeAndFail(fd, errno);
    ::posix_fadvise(fd, 0, 0, POSIX_FADV_SEQUENTIAL);
    return {.Handle = fd};
}

TQfs_Result Close(std::int32_t handle)
{
    if (handle <= 0)
        return TQfs_Result::Failure(EBADF);
    return ::close(handle) == 0 ? TQfs_Result() : TQfs_Result::FailureOfErrno();
}

TTransferred Read(std::int32_t handle, void *buffer, std::int32_t count)
{
    auto *bytes = static_cast<char *>(buffer);
    return transferAll(handle, count, [&](std::int32_t done, std::int32_t left) {
        return ::read(handle, bytes + done, static_cast<std::size_t>(left));
    });
}

TTransferred Write(std::int32_t handle, const void *buffer, std::int32_t count)
{
    const auto *bytes = static_cast<const char *>(buffer);
    return transferAll(handle, count, [&](std::int32_t done, std::int32_t left) {
        return ::write(handle, bytes + done, static_cast<std::size_t>(left));
    });
}

TPosition Seek(std::int32_t handle, std::int64_t distance, TSeekFrom from)
{
    if (handle <= 0)
        return {.Result = TQfs_Result::Failure(EBADF)};
    const int whence = from == TSeekFrom::Start ? SEEK_SET : from == TSeekFrom::Current ? SEEK_CUR : SEEK_END;
    const off_t position = ::lseek(handle, distance, whence);
    if (position < 0)
        return {.Result = TQfs_Result::FailureOfErrno()};
    return {.Position = position};
}

TQfs_Result Truncate(std::int32_t handle)
{
    const TPosition here = Seek(handle, 0, TSeekFrom::Current);
    if (!here.Result)
        return here.Result;
    return ::ftruncate(handle, here.Position) == 0 ? TQfs_Result() : TQfs_Result::FailureOfErrno();
}

TEntryAt EntryAt(const std::string &path)
{
    if (!IsWholePath(path))
        return {.Result = TQfs_Result::Failure(EINVAL)};
    struct stat status = {};
    if (::stat(path.c_str(), &status) != 0)
        return {.Result = TQfs_Result::FailureOfErrno()};
    if (S_ISDIR(status.st_mode))
        return {.Entry = TEntry::Folder};
    return {.Entry = ownerMayWrite(status.st_mode) ? TEntry::File : TEntry::ReadOnlyFile};
}

} // namespace Qfs_PosixCalls
