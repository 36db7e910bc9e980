#pragma once

#include <cstdint>
#include <string>

// Whole-file calls by name, beside the handle calls of Qfs_Win32i. Besides what the file
// component needs (FileExists, DeleteFile) it gives what a safe save needs: write a temporary
// file in the same folder, FlushFile it, close it, and RenameFile it over the old one.
namespace Qfs_FileSystem {

// True when an entry of that name exists and is not a folder.
bool FileExists(const std::string &path);

// Removes a file. Refuses folders, read-only files and files that some component holds open,
// so a file in use or marked read-only is never lost.
bool DeleteFile(const std::string &path);

// Forces the written data of an open file handle down to the disk.
bool FlushFile(std::int32_t handle);

// Gives a file a new name in one step, replacing a file that has that name; a reader sees either
// the old or the new file, never a mix. The folder entry is forced to disk as well.
bool RenameFile(const std::string &oldPath, const std::string &newPath);

} // namespace Qfs_FileSystem
