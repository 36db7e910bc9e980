#include "Qfs_LockFile.h"

#include "Qfs_FileSystem.h"

#include <cerrno>
#include <fcntl.h>
#include <string>
#include <sys/file.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace {

constexpr std::chrono::milliseconds PollStep{10};

// A link or a special file planted at the lock's place is not followed or opened for long; a
// lock file that cannot be written (another user's shared folder) still locks when it can be read.
int openLockFile(const std::string &path)
{
    const int flags = O_CLOEXEC | O_NOCTTY | O_NOFOLLOW | O_NONBLOCK;
    int descriptor = ::open(path.c_str(), O_RDWR | O_CREAT | flags, 0600);
    if (descriptor < 0)
        descriptor = ::open(path.c_str(), O_RDONLY | flags);
    struct stat status = {};
    if (descriptor >= 0 && (::fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode))) {
        ::close(descriptor);
        return -1;
    }
    return descriptor;
}

// A folder is opened to be locked only: read-only, never written.
int openFolder(const std::string &path)
{
    return ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC | O_NOCTTY);
}

std::string folderOf(const std::string &path)
{
    const std::size_t slash = path.find_last_of('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

} // namespace

TQfs_LockFile::TQfs_LockFile(std::string path) : m_path(std::move(path)) {}

TQfs_LockFile::~TQfs_LockFile()
{
    if (m_descriptor >= 0)
        ::close(m_descriptor);
}

void TQfs_LockFile::lock()
{
    if (m_depth++ == 0)
        acquire(Patience);
}

bool TQfs_LockFile::try_lock_for(std::chrono::milliseconds patience)
{
    if (m_depth > 0) {
        ++m_depth;
        return true;
    }
    if (!acquire(patience))
        return false;
    m_depth = 1;
    return true;
}

void TQfs_LockFile::unlock()
{
    if (m_depth == 0 || --m_depth > 0)
        return;
    if (m_descriptor >= 0)
        ::close(m_descriptor);
    m_descriptor = -1;
}

int TQfs_LockFile::openLock(const std::string &lockPath)
{
    Qfs_FileSystem::CreateFolderOf(lockPath);
    const int descriptor = openLockFile(lockPath);
    m_locksFolder = descriptor < 0;
    return m_locksFolder ? openFolder(folderOf(lockPath)) : descriptor;
}

// The lock file is opened anew for every hold, so a lock file removed in between is made again
// rather than locked in its vanished form. Polling rather than a blocking flock keeps a holder
// that stopped (a program held in a debugger) from freezing this one for good.
bool TQfs_LockFile::acquire(std::chrono::milliseconds patience)
{
    const int descriptor = openLock(Qfs_FileSystem::FollowLinks(m_path) + ".lock");
    if (descriptor < 0)
        return true;
    const auto deadline = std::chrono::steady_clock::now() + patience;
    while (::flock(descriptor, LOCK_EX | LOCK_NB) != 0) {
        if (errno != EWOULDBLOCK && errno != EINTR) {
            ::close(descriptor);
            return true;
        }
        if (std::chrono::steady_clock::now() >= deadline) {
            ::close(descriptor);
            return false;
        }
        std::this_thread::sleep_for(PollStep);
    }
    m_descriptor = descriptor;
    return true;
}
