/*
 * Lists the installed theme sounds by file name without the last extension, reading the folders
 * afresh on every call, so Has notices newly installed files.
 */
#include "SoundTheme.h"

#include <QDir>
#include <QStandardPaths>
#include <algorithm>

std::vector<std::string> TSoundTheme::Sounds()
{
    std::vector<std::string> names;
    for (const QString &data : QStandardPaths::standardLocations(QStandardPaths::GenericDataLocation)) {
        const QDir folder(data + "/sounds/freedesktop/stereo");
        for (const QFileInfo &file :
             folder.entryInfoList({"*.oga", "*.ogg", "*.wav"}, QDir::Files | QDir::Readable))
            names.push_back(file.completeBaseName().toStdString());
    }
    std::sort(names.begin(), names.end());
    // unique drops only equal neighbours, so the sort must come first: bell.oga in two folders
    // gives one "bell". Has needs the same order for its binary search.
    names.erase(std::unique(names.begin(), names.end()), names.end());
    return names;
}

bool TSoundTheme::Has(const std::string &name)
{
    const std::vector<std::string> names = Sounds();
    return std::binary_search(names.begin(), names.end(), name);
}
