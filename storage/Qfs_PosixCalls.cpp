#include "Qfs_PosixCalls.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

static_assert(sizeof(off_t) == 8, "file positions must be 64-bit");

namespace Qfs_PosixCalls {

namespace {

std::int32_t failWith(int error)
{
    errno = error;
    return INVALID_HANDLE_VALUE;
}

// Closes a half-opened descriptor without losing the reason it is given up.
std::int32_t closeAndFail(int fd, int error)
{
    ::close(fd);
    return failWith(error);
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
// lock, sharing openers hold shared ones, and a conflicting opener is turned away at once.
// Anything short of sharing both reading and writing counts as exclusive.
bool takeShareLock(int fd, std::uint32_t shareMode)
{
    const bool shared =
        (shareMode & (FILE_SHARE_READ | FILE_SHARE_WRITE)) == (FILE_SHARE_READ | FILE_SHARE_WRITE);
    return ::flock(fd, (shared ? LOCK_SH : LOCK_EX) | LOCK_NB) == 0;
}

bool ownerMayWrite(mode_t mode)
{
    return (mode & S_IWUSR) != 0;
}

// Repeats a read or write step until count bytes have moved, the end is reached or the step fails.
// A failure after some bytes moved returns what moved, since the file pointer has advanced by it.
template <typename Step> std::int32_t transferAll(std::int32_t handle, std::int32_t count, Step step)
{
    if (handle <= 0)
        return failWith(EBADF);
    if (count < 0)
        return failWith(EINVAL);
    std::int32_t done = 0;
    while (done < count) {
        const ssize_t moved = step(done, count - done);
        if (moved == 0)
            break;
        if (moved < 0) {
            if (errno == EINTR)
                continue;
            return done > 0 ? done : INVALID_HANDLE_VALUE;
        }
        done += static_cast<std::int32_t>(moved);
    }
    return done;
}

} // namespace

bool FitsPathBuffer(const std::string &path)
{
    return path.size() <= MAX_PATH_LENGTH && path.find('\0') == std::string::npos;
}

// The temporary attribute asks Windows to keep the data in its cache rather than write it out;
// Linux has no such attribute (its page cache already writes lazily), so it is accepted and has
// no effect. The hidden attribute has no equivalent either: Linux hides files by a leading dot in
// the name, and the name is the caller's to choose, so it is accepted and has no effect.
// Sequential scan becomes a read-ahead hint.
std::int32_t CreateFile(const std::string &path, std::uint32_t desiredAccess, std::uint32_t shareMode,
                        std::uint32_t creationDisposition, std::uint32_t flagsAndAttributes)
{
    if (!FitsPathBuffer(path))
        return failWith(ENAMETOOLONG);
    if (creationDisposition != CREATE_ALWAYS && creationDisposition != OPEN_EXISTING)
        return failWith(EINVAL);

    const bool writing = (desiredAccess & GENERIC_WRITE) != 0;
    // Not blocking keeps a FIFO from hanging the open; it is turned away below as not a regular file.
    // Truncation waits until the sharing lock is held, so a refused opener cuts nothing.
    int flags = (writing ? O_RDWR : O_RDONLY) | O_CLOEXEC | O_NOCTTY | O_NONBLOCK;
    if (creationDisposition == CREATE_ALWAYS)
        flags |= O_CREAT;
    const int fd = moveAboveZero(::open(path.c_str(), flags, 0666));
    if (fd < 0)
        return INVALID_HANDLE_VALUE;

    struct stat status = {};
    if (::fstat(fd, &status) != 0)
        return closeAndFail(fd, errno);
    if (!S_ISREG(status.st_mode))
        return closeAndFail(fd, S_ISDIR(status.st_mode) ? EISDIR : EACCES);
    // The read-only attribute holds for every user, the superuser included.
    if (writing && !ownerMayWrite(status.st_mode))
        return closeAndFail(fd, EACCES);
    if (!takeShareLock(fd, shareMode))
        return closeAndFail(fd, EBUSY);
    if (creationDisposition == CREATE_ALWAYS && ::ftruncate(fd, 0) != 0)
        return closeAndFail(fd, errno);
    if (::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK) != 0)
        return closeAndFail(fd, errno);
    if (flagsAndAttributes & FILE_FLAG_SEQUENTIAL_SCAN)
        ::posix_fadvise(fd, 0, 0, POSIX_FADV_SEQUENTIAL);
    return fd;
}

bool CloseHandle(std::int32_t handle)
{
    if (handle <= 0) {
        errno = EBADF;
        return false;
    }
    return ::close(handle) == 0;
}

std::int32_t ReadFile(std::int32_t handle, void *buffer, std::int32_t count)
{
    auto *bytes = static_cast<char *>(buffer);
    return transferAll(handle, count, [&](std::int32_t done, std::int32_t left) {
        return ::read(handle, bytes + done, static_cast<std::size_t>(left));
    });
}

std::int32_t WriteFile(std::int32_t handle, const void *buffer, std::int32_t count)
{
    const auto *bytes = static_cast<const char *>(buffer);
    return transferAll(handle, count, [&](std::int32_t done, std::int32_t left) {
        return ::write(handle, bytes + done, static_cast<std::size_t>(left));
    });
}

std::int64_t SetFilePointer(std::int32_t handle, std::int64_t distance, std::uint16_t moveMethod)
{
    // Mapped one by one: the system knows further whence values that mean something else.
    static constexpr int whence[] = {SEEK_SET, SEEK_CUR, SEEK_END};
    if (handle <= 0 || moveMethod > FILE_END) {
        errno = handle <= 0 ? EBADF : EINVAL;
        return INVALID_FILE_POSITION;
    }
    const off_t position = ::lseek(handle, distance, whence[moveMethod]);
    return position < 0 ? INVALID_FILE_POSITION : position;
}

bool SetEndOfFile(std::int32_t handle)
{
    const std::int64_t position = SetFilePointer(handle, 0, FILE_CURRENT);
    return position != INVALID_FILE_POSITION && ::ftruncate(handle, position) == 0;
}

std::uint32_t GetFileAttributes(const std::string &path)
{
    struct stat status = {};
    if (!FitsPathBuffer(path)) {
        errno = ENAMETOOLONG;
        return INVALID_FILE_ATTRIBUTES;
    }
    if (::stat(path.c_str(), &status) != 0)
        return INVALID_FILE_ATTRIBUTES;
    if (S_ISDIR(status.st_mode))
        return FILE_ATTRIBUTE_DIRECTORY;
    return ownerMayWrite(status.st_mode) ? FILE_ATTRIBUTE_NORMAL : FILE_ATTRIBUTE_READONLY;
}

void SetLastError(int error)
{
    errno = error;
}

} // namespace Qfs_PosixCalls
