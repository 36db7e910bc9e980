#pragma once

#include <mutex>

// A re-entrant lock: the thread that holds it may take it again, and must leave it as often.
// The member names follow the standard lockable shape so std::lock_guard can hold it.
class TQfs_Critical
{
public:
    TQfs_Critical() = default;
    TQfs_Critical(const TQfs_Critical &) = delete;
    TQfs_Critical &operator=(const TQfs_Critical &) = delete;

    void lock();
    void unlock();

private:
    std::recursive_mutex m_mutex;
};
