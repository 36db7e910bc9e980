/*
 * Keeps each fuzz input in one file of a temporary folder, aborting when the folder or a write
 * fails.
 */
#include "ScratchFile.h"

#include <QFile>
#include <cstdio>
#include <cstdlib>

// Sibling reads m_folder here, so m_folder must stay declared before m_path.
TScratchFile::TScratchFile(const std::string &name) : m_path(Sibling(name))
{
    if (!m_folder.isValid()) {
        std::fprintf(stderr, "no temporary folder: %s\n", qPrintable(m_folder.errorString()));
        std::abort();
    }
}

void TScratchFile::Write(const std::uint8_t *data, std::size_t size) const
{
    QFile file(QString::fromStdString(m_path));
    // Truncating drops the tail of a longer earlier input; an empty input passes as 0 == 0.
    const bool written = file.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
                         file.write(reinterpret_cast<const char *>(data), qint64(size)) == qint64(size);
    if (!written) {
        std::fprintf(stderr, "cannot write %s\n", m_path.c_str());
        std::abort();
    }
}

std::string TScratchFile::Sibling(const std::string &name) const
{
    return m_folder.filePath(QString::fromStdString(name)).toStdString();
}
