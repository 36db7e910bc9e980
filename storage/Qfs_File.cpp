/*
 * Runs the operations of one file over a single handle, turning the results of the system call
 * layer into return values, a kept error number and reports. NewFile or OpenFile must succeed
 * before data can be read, written or positioned; the properties they use have to be set before
 * them. Public methods call one another while holding the lock, which works because it is
 * re-entrant. Report handlers also run under that lock, so a slow handler holds up other threads
 * using the same object.
 */
#include "Qfs_File.h"

#include "Qfs_FileSystem.h"
#include "Qfs_PosixCalls.h"

#include <cerrno>
#include <iterator>

using namespace Qfs_PosixCalls;

namespace {

// Success and failure share a code; the event type tells them apart.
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
    // The old handle goes before the create, whose exclusive lock would otherwise clash with this
    // component's own.
    closeOpenHandle();
    // Access and sharing are fixed here: neither m_readOnly nor m_exclusive has a say in a create.
    const TOpened created = Open(m_fileName, TAccess::ReadWrite, TSharing::Exclusive, TOpening::CreateEmpty);
    m_fileHandle = created.Handle;
    if (!created.Result) {
        keep(created.Result);
        report(etError, CodeNewFile, m_fileName);
        return -1;
    }
    report(etInformation, CodeNewFile, m_fileName);
    return 0;
}

std::int32_t TQfs_File::OpenFile()
{
    const FileGuard guard(m_fileSection);
    const TEntryAt found = EntryAt(m_fileName);
    if (!found.Result) {
        // Whatever reason EntryAt gave is recorded as ENOENT. A folder passes this check and is
        // refused by the open with EISDIR.
        keep(TQfs_Result::Failure(ENOENT));
        report(etError, CodeFileFound, m_fileName);
        return -1;
    }
    report(etInformation, CodeFileFound, m_fileName);
    // The flag is raised but not lowered here, so it also applies to later opens until
    // SetReadOnly(false).
    if (found.Entry == TEntry::ReadOnlyFile)
        m_readOnly = true;

    closeOpenHandle();
    TOpened opened = openExisting(m_readOnly);
    if (!opened.Result && !m_readOnly) {
        // The second try is for reading only. If it fails too, m_readOnly stays false and the
        // first try's reason is the one kept.
        const TOpened forReading = openExisting(true);
        if (forReading.Result) {
            opened = forReading;
            m_readOnly = true;
        }
    }
    m_fileHandle = opened.Handle;
    if (!opened.Result) {
        keep(opened.Result);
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
    // With 100 bytes and the position at 40, this saves 40, the move to the end yields 100, and
    // PopPosition returns to 40. The saving and restoring go through SeekFile, so they raise 3005
    // and 3006 reports around the 3007.
    PushPosition();
    // Moved directly rather than through SeekFile, so this move is not reported.
    const TPosition end = Seek(m_fileHandle, 0, TSeekFrom::End);
    if (!end.Result)
        keep(end.Result);
    report(etInformation, CodeFileSize, std::to_string(end.Position));
    PopPosition();
    return end.Position;
}

std::int64_t TQfs_File::FilePosition()
{
    // A move by zero from the current position changes nothing and yields where it is, though it
    // is reported like any other seek.
    return SeekFile(1, 0);
}

// A closed component is not checked for: the move fails and its failure value is the result.
std::int64_t TQfs_File::SeekFile(std::uint16_t origin, std::int64_t offset)
{
    const FileGuard guard(m_fileSection);
    report(etInformation, CodeSeekOrigin, std::to_string(origin));
    // The origins are mapped one by one: the system knows further whence values that mean
    // something else.
    static constexpr TSeekFrom froms[] = {TSeekFrom::Start, TSeekFrom::Current, TSeekFrom::End};
    // An origin of 3 or more never reaches the system: it fails with EINVAL on an open file and
    // EBADF on a closed one.
    const TPosition moved =
        origin < std::size(froms)
            ? Seek(m_fileHandle, offset, froms[origin])
            : TPosition{.Result = TQfs_Result::Failure(m_fileHandle <= 0 ? EBADF : EINVAL)};
    if (!moved.Result)
        keep(moved.Result);
    report(etInformation, CodeSeekOffset, std::to_string(offset));
    return moved.Position;
}

std::int32_t TQfs_File::ReadData(void *buffer, std::int32_t count)
{
    const FileGuard guard(m_fileSection);
    // Only this case is reported as an error. A read that fails later is still reported as
    // information, so callers must look at the return value.
    if (m_fileHandle <= 0) {
        m_lastError = EBADF;
        report(etError, CodeReadData, std::to_string(count));
        return -1;
    }
    const TTransferred read = Read(m_fileHandle, buffer, count);
    if (!read.Result)
        keep(read.Result);
    report(etInformation, CodeReadData, std::to_string(count));
    // If 60 of 100 bytes arrive before a failure, the result is 60 and LastError holds the reason;
    // -1 means that nothing was read.
    return read.Bytes == 0 && !read.Result ? -1 : read.Bytes;
}

std::int32_t TQfs_File::WriteData(const void *buffer, std::int32_t count)
{
    const FileGuard guard(m_fileSection);
    if (m_fileHandle <= 0) {
        m_lastError = EBADF;
        report(etError, CodeWriteData, std::to_string(count));
        return -1;
    }
    // With the position at 40 in a 100-byte file, a count of 0 leaves 40 bytes. A negative count
    // goes to Write, which refuses it with EINVAL.
    const TTransferred written =
        count == 0 ? TTransferred{.Result = Truncate(m_fileHandle)} : Write(m_fileHandle, buffer, count);
    if (!written.Result)
        keep(written.Result);
    report(etInformation, CodeWriteData, std::to_string(count));
    return written.Bytes == 0 && !written.Result ? -1 : written.Bytes;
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
        return -1;
    const TQfs_Jump jump = m_positions.back();
    // The entry is dropped before the move, so a failed seek uses it up as well.
    m_positions.pop_back();
    return SeekFile(0, jump.Position);
}

void TQfs_File::LockFileSection()
{
    // The thread that locks must also unlock, once for each lock; other threads' calls wait until
    // then.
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
    // The copy is made before the guard lets go, so the caller's value is independent of later
    // changes.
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
    // An open handle stays on the old file; the new name counts from the next create or open, but
    // reports use it at once.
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

void TQfs_File::keep(const TQfs_Result &failure)
{
    m_lastError = failure.Error();
}

void TQfs_File::report(TEventType eType, std::uint16_t eCode, const std::string &eParams)
{
    ReportEvent(esFile, eType, eCode, eParams);
}

TOpened TQfs_File::openExisting(bool forReadingOnly) const
{
    return Open(m_fileName, forReadingOnly ? TAccess::Read : TAccess::ReadWrite,
                m_exclusive ? TSharing::Exclusive : TSharing::Shared, TOpening::Existing);
}

// Also called before a new file is made or opened, so a handle still open is neither lost nor
// left holding its share lock against the new open.
void TQfs_File::closeOpenHandle()
{
    // Both 0 (closed) and -1 (failed open) are skipped, then become 0.
    if (m_fileHandle > 0)
        Close(m_fileHandle);
    m_fileHandle = 0;
}
