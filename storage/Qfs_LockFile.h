#pragma once

#include <chrono>
#include <string>

// An advisory lock that programs sharing one file take around each read-modify-write of it, so
// that no two of them change it at once. It is an flock on a lock file beside the file ("<file>.lock",
// beside the file a link leads to), which the kernel drops when its holder ends, however it ends.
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

    // Takes the lock, making the lock file (and its folders) when there is none. When no lock
    // file can be had, or another holder keeps the lock past Patience, the caller goes on without
    // it, as a program alone with its file would; Held() tells.
    void lock();
    void unlock();
    bool Held() const { return m_descriptor >= 0; }

private:
    void acquire();

    const std::string m_path;
    int m_descriptor = -1;
    int m_depth = 0;
};
