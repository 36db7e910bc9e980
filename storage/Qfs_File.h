#pragma once

#include "Qfs_Base.h"
#include "Qfs_Critical.h"
#include "Qfs_PosixCalls.h"

#include <cstdint>
#include <string>
#include <vector>

// One file on disk with create, open, close, size, position, seek, read, write and truncate.
// Every operation holds the file lock for its whole run and reports each step through
// SystemEvent (sender esFile) while holding it. Nothing throws: failures come back as -1 for
// counts and results, or as -1 (INVALID_FILE_POSITION) for positions and sizes, and LastError
// keeps the system's reason.
//
// Report codes: 3001 NewFile, 3002 CloseFile, 3005 and 3006 SeekFile before and after the move,
// 3007 FileSize, 3008 and 3009 OpenFile's existence check and open, 3010 ReadData, 3011 WriteData.
class TQfs_File : public TQfs_Base
{
public:
    TQfs_File() = default;
    // Closes a file that is still open, silently, so its handle and share lock are not left behind.
    ~TQfs_File() override;

    // Creates FileName empty, replacing an existing file (which Overwrite deletes first), for
    // reading and writing. 0 on success, -1 on failure (FileHandle -1). Reports 3001.
    std::int32_t NewFile();
    // Opens the existing FileName, for reading only when ReadOnly is set, the file is read-only or
    // it cannot be opened for writing (then ReadOnly becomes true). 0 on success, -1 on failure.
    // A missing file leaves FileHandle as it was (3008 error); a failed open sets it to -1 (3009 error).
    std::int32_t OpenFile();
    // Closes an open file; returns the new FileHandle, 0. Reports 3002.
    std::int32_t CloseFile();

    // The size of the open file; the position is left where it was.
    std::int64_t FileSize();
    std::int64_t FilePosition();
    // origin 0 from the start, 1 from the current position, 2 from the end; returns the new position.
    std::int64_t SeekFile(std::uint16_t origin, std::int64_t offset);

    // Reads up to count bytes; the bytes read (0 at the end) or -1.
    std::int32_t ReadData(void *buffer, std::int32_t count);
    // Writes count bytes; the bytes written or -1. A count of 0 cuts the file at the current
    // position and gives 0 (-1 when it cannot be cut).
    std::int32_t WriteData(const void *buffer, std::int32_t count);

    // Saves the current position on the position stack and returns it.
    std::int64_t PushPosition();
    // Moves back to the most recently saved position and returns it; -1 when none is saved.
    std::int64_t PopPosition();

    // Hold the file lock across several operations; the lock is re-entrant.
    void LockFileSection();
    void UnlockFileSection();

    // Temporary and Hidden are kept as the component's settings. They change nothing here: the
    // page cache already writes a file's data lazily, and a file is hidden by a leading dot in
    // its name, which is the caller's to choose.
    bool Temporary() const;
    void SetTemporary(bool value);
    bool ReadOnly() const;
    void SetReadOnly(bool value);
    bool Exclusive() const;
    void SetExclusive(bool value);
    bool Hidden() const;
    void SetHidden(bool value);
    std::string FileName() const;
    void SetFileName(const std::string &value);
    // 0 when closed, -1 after a failed create or open, greater than 0 while a file is open.
    std::int32_t FileHandle() const;
    // The system's error number (errno) of the last operation that failed, taken where it failed:
    // ENOENT for a missing file, EBADF for a read or write with no file open. Meant to be read
    // right after a call that failed; a call that succeeds leaves it as it was.
    int LastError() const;
    bool Overwrite() const;
    void SetOverwrite(bool value);

private:
    struct TQfs_Jump
    {
        std::int64_t Position = 0;
    };

    template <typename T> T readLocked(const T &field) const;
    template <typename T> void writeLocked(T &field, const T &value);
    // Keeps a failure's reason for LastError, before a report: its handler may change errno.
    void keep(const TQfs_Result &failure);
    void report(TEventType eType, std::uint16_t eCode, const std::string &eParams);
    Qfs_PosixCalls::TOpened openExisting(bool forReadingOnly) const;
    void closeOpenHandle();

    bool m_temporary = false;
    bool m_readOnly = false;
    bool m_exclusive = false;
    bool m_hidden = false;
    mutable TQfs_Critical m_fileSection;
    std::string m_fileName;
    std::int32_t m_fileHandle = 0;
    bool m_overwrite = false;
    std::vector<TQfs_Jump> m_positions;
    int m_lastError = 0;
};
