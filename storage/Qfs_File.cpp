#include "Qfs_File.h"

#include "Qfs_FileSystem.h"
#include "Qfs_PosixCalls.h"

#include <cerrno>

using namespace Qfs_PosixCalls;

namespace {

constexpr std::uint16_t CodeNewFile = 3001;
constexpr std::uint16_t CodeCloseFile = 3002;
constexpr std::uint16_t CodeSeekOrigin = 3005;
constexpr std::uint16_t CodeSeekOffset = 3006;
constexpr std::uint16_t CodeFileSize = 3007;
constexpr std::uint16_t CodeFileFound = 3008;
constexpr std::uint16_t CodeFileOpened = 3009;
constexpr std::uint16_t CodeReadData = 3010;
constexpr std::uint16_t CodeWriteData = 3011;

using FileGuard = std::lock_guard<TQfs_Critical>;

} // namespace

TQfs_File::~TQfs_File()
{
    const FileGuard guard(m_fileSection);
    closeOpenHandle();
}

std::int32_t TQfs_File::NewFile()
{
    const FileGuard guard(m_fileSection);
    // A delete that fails (read-only or in use) leaves the decision to the create below.
    if (Qfs_FileSystem::FileExists(m_fileName) && m_overwrite)
        Qfs_FileSystem::DeleteFile(m_fileName);
    closeOpenHandle();
    m_fileHandle =
        CreateFile(m_fileName, GENERIC_READ | GENERIC_WRITE, 0, CREATE_ALWAYS, attributesAndFlags());
    if (m_fileHandle < 0) {
        keepLastError();
        report(etError, CodeNewFile, m_fileName);
        return -1;
    }
    report(etInformation, CodeNewFile, m_fileName);
    return 0;
}

std::int32_t TQfs_File::OpenFile()
{
    const FileGuard guard(m_fileSection);
    const std::uint32_t attributes = GetFileAttributes(m_fileName);
    if (attributes == INVALID_FILE_ATTRIBUTES) {
        SetLastError(ENOENT);
        keepLastError();
        report(etError, CodeFileFound, m_fileName);
        return -1;
    }
    report(etInformation, CodeFileFound, m_fileName);
    if (attributes & FILE_ATTRIBUTE_READONLY)
        m_readOnly = true;

    closeOpenHandle();
    m_fileHandle = openHandle(m_readOnly);
    if (m_fileHandle < 0 && !m_readOnly) {
        m_fileHandle = openHandle(true);
        if (m_fileHandle > 0)
            m_readOnly = true;
    }
    if (m_fileHandle < 0) {
        keepLastError();
        report(etError, CodeFileOpened, m_fileName);
        return -1;
    }
    report(etInformation, CodeFileOpened, m_fileName);
    return 0;
}

std::int32_t TQfs_File::CloseFile()
{
    const FileGuard guard(m_fileSection);
    closeOpenHandle();
    report(etInformation, CodeCloseFile, m_fileName);
    return m_fileHandle;
}

std::int64_t TQfs_File::FileSize()
{
    const FileGuard guard(m_fileSection);
    PushPosition();
    // Moved directly rather than through SeekFile, so this move is not reported.
    const std::int64_t size = SetFilePointer(m_fileHandle, 0, FILE_END);
    if (size == INVALID_FILE_POSITION)
        keepLastError();
    report(etInformation, CodeFileSize, std::to_string(size));
    PopPosition();
    return size;
}

std::int64_t TQfs_File::FilePosition()
{
    return SeekFile(FILE_CURRENT, 0);
}

// A closed component is not checked for: the move fails and its failure value is the result.
std::int64_t TQfs_File::SeekFile(std::uint16_t origin, std::int64_t offset)
{
    const FileGuard guard(m_fileSection);
    report(etInformation, CodeSeekOrigin, std::to_string(origin));
    const std::int64_t position = SetFilePointer(m_fileHandle, offset, origin);
    if (position == INVALID_FILE_POSITION)
        keepLastError();
    report(etInformation, CodeSeekOffset, std::to_string(offset));
    return position;
}

std::int32_t TQfs_File::ReadData(void *buffer, std::int32_t count)
{
    const FileGuard guard(m_fileSection);
    if (m_fileHandle <= 0) {
        m_lastError = EBADF;
        report(etError, CodeReadData, std::to_string(count));
        return -1;
    }
    const std::int32_t result = ReadFile(m_fileHandle, buffer, count);
    if (result < 0)
        keepLastError();
    report(etInformation, CodeReadData, std::to_string(count));
    return result;
}

std::int32_t TQfs_File::WriteData(const void *buffer, std::int32_t count)
{
    const FileGuard guard(m_fileSection);
    if (m_fileHandle <= 0) {
        m_lastError = EBADF;
        report(etError, CodeWriteData, std::to_string(count));
        return -1;
    }
    const std::int32_t result = count == 0 ? truncateAtPosition() : WriteFile(m_fileHandle, buffer, count);
    // A write cut short stopped at a failing write, whose errno is still there.
    if (result != count)
        keepLastError();
    report(etInformation, CodeWriteData, std::to_string(count));
    return result;
}

std::int64_t TQfs_File::PushPosition()
{
    const FileGuard guard(m_fileSection);
    m_positions.push_back(TQfs_Jump{FilePosition()});
    return FilePosition();
}

std::int64_t TQfs_File::PopPosition()
{
    const FileGuard guard(m_fileSection);
    if (m_positions.empty())
        return INVALID_FILE_POSITION;
    const TQfs_Jump jump = m_positions.back();
    m_positions.pop_back();
    return SeekFile(FILE_BEGIN, jump.Position);
}

void TQfs_File::LockFileSection()
{
    m_fileSection.lock();
}

void TQfs_File::UnlockFileSection()
{
    m_fileSection.unlock();
}

// The properties are read and set under the file lock, so no thread sees one half-changed.
template <typename T> T TQfs_File::readLocked(const T &field) const
{
    const FileGuard guard(m_fileSection);
    return field;
}

template <typename T> void TQfs_File::writeLocked(T &field, const T &value)
{
    const FileGuard guard(m_fileSection);
    field = value;
}

bool TQfs_File::Temporary() const
{
    return readLocked(m_temporary);
}

void TQfs_File::SetTemporary(bool value)
{
    writeLocked(m_temporary, value);
}

bool TQfs_File::ReadOnly() const
{
    return readLocked(m_readOnly);
}

void TQfs_File::SetReadOnly(bool value)
{
    writeLocked(m_readOnly, value);
}

bool TQfs_File::Exclusive() const
{
    return readLocked(m_exclusive);
}

void TQfs_File::SetExclusive(bool value)
{
    writeLocked(m_exclusive, value);
}

bool TQfs_File::Hidden() const
{
    return readLocked(m_hidden);
}

void TQfs_File::SetHidden(bool value)
{
    writeLocked(m_hidden, value);
}

std::string TQfs_File::FileName() const
{
    return readLocked(m_fileName);
}

void TQfs_File::SetFileName(const std::string &value)
{
    writeLocked(m_fileName, value);
}

int TQfs_File::LastError() const
{
    return readLocked(m_lastError);
}

std::int32_t TQfs_File::FileHandle() const
{
    return readLocked(m_fileHandle);
}

bool TQfs_File::Overwrite() const
{
    return readLocked(m_overwrite);
}

void TQfs_File::SetOverwrite(bool value)
{
    writeLocked(m_overwrite, value);
}

// Taken right after the failing call, before a report: the handler may change errno.
void TQfs_File::keepLastError()
{
    m_lastError = errno;
}

void TQfs_File::report(TEventType eType, std::uint16_t eCode, const std::string &eParams)
{
    ReportEvent(esFile, eType, eCode, eParams);
}

std::uint32_t TQfs_File::attributesAndFlags() const
{
    std::uint32_t attributes = 0;
    if (m_temporary)
        attributes |= FILE_ATTRIBUTE_TEMPORARY;
    if (m_hidden)
        attributes |= FILE_ATTRIBUTE_HIDDEN;
    if (attributes == 0)
        attributes = FILE_ATTRIBUTE_NORMAL;
    return attributes | FILE_FLAG_SEQUENTIAL_SCAN;
}

std::int32_t TQfs_File::openHandle(bool forReadingOnly) const
{
    const std::uint32_t access = forReadingOnly ? GENERIC_READ : GENERIC_READ | GENERIC_WRITE;
    const std::uint32_t shareMode = m_exclusive ? 0 : FILE_SHARE_READ | FILE_SHARE_WRITE;
    return CreateFile(m_fileName, access, shareMode, OPEN_EXISTING, attributesAndFlags());
}

// Also called before a new file is made or opened, so a handle still open is neither lost nor
// left holding its share lock against the new open.
void TQfs_File::closeOpenHandle()
{
    if (m_fileHandle > 0)
        CloseHandle(m_fileHandle);
    m_fileHandle = 0;
}

std::int32_t TQfs_File::truncateAtPosition()
{
    return SetEndOfFile(m_fileHandle) ? 0 : -1;
}
