#pragma once

#include "Qfs_Result.h"

#include <cstdint>
#include <string>

// The POSIX file calls the file component stands on, over descriptors. A handle is a descriptor
// greater than 0: 0 stands for no file (a descriptor 0 from the system is moved above it), and
// every call refuses a handle of 0 or less with EBADF, which is how a closed component's calls
// fail. Each call says how it went as a TQfs_Result with the errno of the system call that
// failed, taken there.
namespace Qfs_PosixCalls {

enum class TAccess
{
    Read,
    ReadWrite,
};

// Whether others may open the file while it is open here: an exclusive opener is alone with it,
// sharing openers admit each other, and a conflicting opener is turned away at once (EBUSY).
enum class TSharing
{
    Exclusive,
    Shared,
};

enum class TOpening
{
    // Creates the file, or empties the one there.
    CreateEmpty,
    // Opens the file there; none is made.
    Existing,
};

enum class TSeekFrom
{
    Start,
    Current,
    End,
};

// What stands at a path, as the file component tells files apart.
enum class TEntry
{
    Missing,
    Folder,
    // A file its owner may not write, which holds for every user, the superuser included.
    ReadOnlyFile,
    File,
};

struct TOpened
{
    // Greater than 0 when opened; -1 when not.
    std::int32_t Handle = -1;
    TQfs_Result Result{};
};

struct TTransferred
{
    // The bytes read or written; a failure after some bytes moved still counts them, since the
    // file pointer has advanced by them.
    std::int32_t Bytes = 0;
    TQfs_Result Result{};
};

struct TPosition
{
    // The new place of the file pointer; -1 on failure.
    std::int64_t Position = -1;
    TQfs_Result Result{};
};

struct TEntryAt
{
    TEntry Entry = TEntry::Missing;
    TQfs_Result Result{};
};

// A path the system can be given as it is: one without a zero byte, which would cut it short
// and name another file.
bool IsWholePath(const std::string &path);

// Opens or creates a regular file (a folder is EISDIR, anything else EACCES), for reading ahead.
TOpened Open(const std::string &path, TAccess access, TSharing sharing, TOpening opening);
TQfs_Result Close(std::int32_t handle);

// Reads up to count bytes at the file pointer (fewer only at the end).
TTransferred Read(std::int32_t handle, void *buffer, std::int32_t count);
// Writes count bytes at the file pointer.
TTransferred Write(std::int32_t handle, const void *buffer, std::int32_t count);

TPosition Seek(std::int32_t handle, std::int64_t distance, TSeekFrom from);
// Cuts the file at the file pointer.
TQfs_Result Truncate(std::int32_t handle);

// What stands at path; Missing, with the reason, when nothing can be found there.
TEntryAt EntryAt(const std::string &path);

} // namespace Qfs_PosixCalls
