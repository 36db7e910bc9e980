#pragma once

#include "Qfs_Result.h"

#include <cstdint>
#include <functional>
#include <string>

// Whole-file calls by name, beside the handle calls of Qfs_PosixCalls: what the file component needs
// (FileExists, DeleteFile) and the safe save built from the rest (ReplaceFile).
namespace Qfs_FileSystem {

// True when an entry of that name exists and is not a folder.
bool FileExists(const std::string &path);

// Removes a file. Refuses folders (EISDIR), read-only files (EACCES) and files that some
// component holds open (EBUSY), so a file in use or marked read-only is never lost.
TQfs_Result DeleteFile(const std::string &path);

// The file a chain of symbolic links at path ends in (path itself when it is no link). Saving
// replaces that file, so a link keeps pointing at the list; the step limit ends a loop of links.
std::string FollowLinks(const std::string &path);

// Creates the missing folders above path, private to the user, as the XDG base directories want
// data folders.
void CreateFolderOf(const std::string &path);

// Tells one version of a file from the next: a safe save puts a new file in place, so the file's
// identity changes with each save, while size and times tell a file rewritten in place. Links
// are followed. Equal stamps mean the file was not replaced or written in between.
struct TFileStamp
{
    bool Exists = false;
    std::uint64_t Device = 0;
    std::uint64_t Inode = 0;
    std::int64_t Size = 0;
    std::int64_t Modified = 0;
    std::int64_t Changed = 0;
    bool operator==(const TFileStamp &) const = default;
};
TFileStamp FileStamp(const std::string &path);

// Forces the written data of an open file handle down to the disk.
TQfs_Result FlushFile(std::int32_t handle);

// Gives a file a new name in one step, replacing a file that has that name; a reader sees either
// the old or the new file, never a mix. The folder entry is forced to disk as well.
TQfs_Result RenameFile(const std::string &oldPath, const std::string &newPath);

// Writes a new content for the file at path and puts it in place of the old one, so that a
// reader, a crash or a full disk finds either the old file or the new one, whole. The content is
// written by write into a temporary file beside the target, named for this save alone, whose
// path it is given (write creates it; done when all was written, else why not); the temporary
// file is then flushed to disk, given the old file's permissions (and its owner and group where
// the system allows) and renamed over it. A symbolic link is followed to the file it names, which is
// replaced; a hard link is not, since the file is replaced rather than rewritten in place. Missing folders
// are created, private to the user. A read-only file is left as it is (EACCES). A failure, with the reason of
// the step that failed, leaves the old file as it was; the temporary file is then gone.
using TWriter = std::function<TQfs_Result(const std::string &temporaryPath)>;
TQfs_Result ReplaceFile(const std::string &path, const TWriter &write);

} // namespace Qfs_FileSystem
