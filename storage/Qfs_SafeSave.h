#pragma once

#include "Qfs_Result.h"

#include <string>
#include <vector>

class TQfs_File;

// Writes a whole file through the given file component by the file system's safe save
// (Qfs_FileSystem::ReplaceFile), so that the component's SystemEvent sees every step and a save
// cut short leaves the old file whole. A failure comes back with the system's reason, taken at
// the call that failed.
class TQfs_SafeSave
{
public:
    explicit TQfs_SafeSave(TQfs_File &file);

    // Puts a file made of the chunks, one after the other, in the place of the file at path.
    TQfs_Result Replace(const std::string &path, const std::vector<std::string> &chunks);

private:
    TQfs_Result writeChunks(const std::string &path, const std::vector<std::string> &chunks);
    TQfs_Result lastFailure() const;

    TQfs_File &m_file;
};
