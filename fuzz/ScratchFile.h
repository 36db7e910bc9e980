#pragma once

#include <QTemporaryDir>
#include <cstddef>
#include <cstdint>
#include <string>

// A file in a private temporary folder that a harness rewrites with each input, for the code
// that only reads its bytes from a file. The folder goes when the harness ends normally.
class TScratchFile
{
public:
    explicit TScratchFile(const std::string &name);

    // The file's path, as the code under test takes it.
    const std::string &Path() const { return m_path; }
    // Replaces the file's content; aborts the run when the file cannot be written, since no input
    // would reach the code then.
    void Write(const std::uint8_t *data, std::size_t size) const;
    // A second path in the same folder, for a file the code itself writes.
    std::string Sibling(const std::string &name) const;

private:
    QTemporaryDir m_folder;
    std::string m_path;
};
