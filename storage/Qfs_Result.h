#pragma once

#include <string>

// What a storage call that may fail came to: done, or failed with the system's error number as
// the failing system call left it. The number is taken right there, before anything else can
// change errno (a cleanup call, a report handler), so the reason a caller shows is the real one.
class TQfs_Result
{
public:
    // Done.
    TQfs_Result() = default;
    static TQfs_Result Failure(int error);
    // A failure whose reason is errno as it is now: made right after the call that failed.
    static TQfs_Result FailureOfErrno();

    bool Done() const { return !m_failed; }
    explicit operator bool() const { return Done(); }
    // The system's error number of a failure; 0 when done, or when the system gave none.
    int Error() const { return m_error; }
    // The reason in the system's words ("Permission denied"); empty when done or when the system
    // gave no number.
    std::string Reason() const;

    bool operator==(const TQfs_Result &) const = default;

private:
    bool m_failed = false;
    int m_error = 0;
};
