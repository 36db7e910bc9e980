#include "AlarmListFile.h"

#include "Application.h"
#include "Qfs_File.h"
#include "Qfs_FileSystem.h"
#include "Qfs_Win32i.h"

#include <QDir>
#include <QFile>
#include <cstdlib>
#include <filesystem>
#include <sys/stat.h>

namespace {

// The five string slots in record order.
constexpr std::string TAlarmRecord::*Slots[] = {&TAlarmRecord::Time, &TAlarmRecord::Date, &TAlarmRecord::Text,
                                                &TAlarmRecord::Execute, &TAlarmRecord::Rule};
constexpr std::size_t InUseOffset = std::size(Slots) * TAlarmListFile::SlotSize;
static_assert(InUseOffset + 1 == TAlarmListFile::RecordSize);

// The file keeps line breaks as CR LF whatever form the text arrived in.
std::string withCrLf(const std::string &text)
{
    std::string stored;
    stored.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\n' && (i == 0 || text[i - 1] != '\r'))
            stored += '\r';
        stored += text[i];
    }
    return stored;
}

// Saving replaces the file by renaming; a link must keep pointing at the list, so the list is
// written where the link leads. The step limit ends a loop of links.
std::string followLinks(const std::string &path)
{
    std::filesystem::path current = path;
    std::error_code error;
    for (int step = 0; step < 40 && std::filesystem::is_symlink(current, error); ++step) {
        const std::filesystem::path target = std::filesystem::read_symlink(current, error);
        if (error)
            break;
        current = target.is_absolute() ? target : current.parent_path() / target;
    }
    return current.string();
}

bool isReadOnly(const std::string &path)
{
    const std::uint32_t attributes = Qfs_Win32i::GetFileAttributes(path);
    return attributes != Qfs_Win32i::INVALID_FILE_ATTRIBUTES &&
           (attributes & Qfs_Win32i::FILE_ATTRIBUTE_READONLY);
}

// Data folders are private to their user, as the XDG base directories want them.
void createFolderOf(const std::string &path)
{
    std::filesystem::path folder;
    for (const std::filesystem::path &part : std::filesystem::path(path).parent_path()) {
        folder /= part;
        ::mkdir(folder.c_str(), 0700);
    }
}

// $XDG_DATA_HOME, which must be absolute to count, else ~/.local/share.
std::string dataHome()
{
    const char *xdgDataHome = std::getenv("XDG_DATA_HOME");
    if (xdgDataHome && xdgDataHome[0] == '/')
        return xdgDataHome;
    return QFile::encodeName(QDir::homePath()).toStdString() + "/.local/share";
}

} // namespace

TAlarmListFile::TAlarmListFile(TQfs_File &file) : m_file(file) {}

std::string TAlarmListFile::EncodeRecord(const TAlarmRecord &record)
{
    TAlarmRecord stored = record;
    stored.Text = withCrLf(record.Text);
    std::string bytes(RecordSize, '\0');
    std::size_t offset = 0;
    for (const auto slot : Slots) {
        const std::string_view text = std::string_view(stored.*slot).substr(0, MaxStringLength);
        bytes[offset] = static_cast<char>(text.size());
        bytes.replace(offset + 1, text.size(), text);
        offset += SlotSize;
    }
    bytes[InUseOffset] = record.InUse ? 1 : 0;
    return bytes;
}

std::optional<TAlarmRecord> TAlarmListFile::DecodeRecord(std::string_view bytes)
{
    if (bytes.size() != RecordSize)
        return std::nullopt;
    TAlarmRecord record;
    std::size_t offset = 0;
    for (const auto slot : Slots) {
        const auto length = static_cast<unsigned char>(bytes[offset]);
        record.*slot = std::string(bytes.substr(offset + 1, length));
        offset += SlotSize;
    }
    record.InUse = bytes[InUseOffset] != 0;
    return record;
}

std::string TAlarmListFile::DefaultPath()
{
    const std::string portable = TApplication::ExeFolder() + FileName;
    if (Qfs_FileSystem::FileExists(portable))
        return portable;
    return dataHome() + "/VeskClock/" + FileName;
}

std::vector<TAlarmRecord> TAlarmListFile::Load(const std::string &path)
{
    std::vector<TAlarmRecord> records;
    m_file.SetFileName(path);
    m_file.CloseFile();
    m_file.OpenFile();
    m_file.SeekFile(0, 0);
    std::string buffer(RecordSize, '\0');
    // A missing file gives the same failure value for size and position, so nothing is read.
    for (;;) {
        const std::int64_t size = m_file.FileSize();
        if (size == m_file.FilePosition())
            break;
        // A short read is a trailing partial record, a failed one leaves the position where it
        // was; either way the list ends here rather than looping on the same bytes.
        if (m_file.ReadData(buffer.data(), RecordSize) != RecordSize)
            break;
        records.push_back(*DecodeRecord(buffer));
    }
    m_file.CloseFile();
    return records;
}

bool TAlarmListFile::Save(const std::string &path, const std::vector<TAlarmRecord> &records)
{
    const std::string target = followLinks(path);
    // Renaming would replace a read-only list; the user marked it so to keep it as it is.
    if (isReadOnly(target))
        return false;
    createFolderOf(target);
    const std::string temporary = target + ".tmp";
    if (!writeRecords(temporary, records) || !Qfs_FileSystem::RenameFile(temporary, target)) {
        Qfs_FileSystem::DeleteFile(temporary);
        return false;
    }
    return true;
}

bool TAlarmListFile::writeRecords(const std::string &path, const std::vector<TAlarmRecord> &records)
{
    m_file.SetFileName(path);
    m_file.CloseFile();
    if (m_file.NewFile() != 0)
        return false;
    m_file.SeekFile(0, 0);
    bool written = true;
    for (const TAlarmRecord &record : records)
        written = written && m_file.WriteData(EncodeRecord(record).data(), RecordSize) == RecordSize;
    written = written && Qfs_FileSystem::FlushFile(m_file.FileHandle());
    m_file.CloseFile();
    return written;
}
