#pragma once

#include <chrono>
#include <string>

// An advisory lock that programs sharing one file take around each read-modify-write of it, so
// that no two of them change it at once. It is an flock on a lock file beside the file ("<file>.lock",
// beside the file a link leads to), which the kernel drops when its holder ends, however it ends.
// Where no lock file can be had (a folder or a link in its place, a folder that takes no new
// file), the file's folder itself is locked, so that programs over one file still agree.
// Within this program it is re-entrant, and it has the standard lockable shape, so
// std::lock_guard can hold it.
class TQfs_LockFile
{
public:
    // How long lock() waits for another holder before it goes on without the lock.
    static constexpr std::chrono::milliseconds Patience{10000};

    explicit TQfs_LockFile(std::string path);
    ~TQfs_LockFile();
    TQfs_LockFile(const TQfs_LockFile &) = delete;
    TQfs_LockFile &operator=(const TQfs_LockFile &) = delete;

    // Takes the lock, making the lock file (and its folders) when there is none. When nothing can
    // be locked, or another holder keeps the lock past Patience, the caller goes on without it,
    // as a program alone with its file would; Held() tells.
    void lock();
    // Takes the lock when it can be had within patience; false, and nothing held, when another
    // holder keeps it. Nothing to lock at all counts as held, as lock() goes on then.
    bool try_lock_for(std::chrono::milliseconds patience);
    void unlock();
    bool Held() const { return m_descriptor >= 0; }
    // The last hold locked the folder, as no lock file could be had.
    bool LocksFolder() const { return m_locksFolder; }

private:
    // Whether the lock was had in time; true also when there was nothing to lock.
    bool acquire(std::chrono::milliseconds patience);
    int openLock(const std::string &lockPath);

    const std::string m_path;
    int m_descriptor = -1;
    int m_depth = 0;
    bool m_locksFolder = false;
};
