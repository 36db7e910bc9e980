/*
 * Makes failed results out of an error number or errno, and words the number through strerror when
 * asked.
 */
#include "Qfs_Result.h"

#include <cerrno>
#include <cstring>

TQfs_Result TQfs_Result::Failure(int error)
{
    TQfs_Result result;
    result.m_failed = true;
    result.m_error = error;
    return result;
}

TQfs_Result TQfs_Result::FailureOfErrno()
{
    return Failure(errno);
}

std::string TQfs_Result::Reason() const
{
    return m_error == 0 ? std::string() : std::strerror(m_error);
}
