#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QStringList>

#include <string>

// Files on disk for the storage tests, set up and read back around the component.
namespace StorageFiles {

inline void writeFile(const QString &path, const QByteArray &content, bool readOnly = false)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        qFatal("cannot write %s", qPrintable(path));
    file.write(content);
    file.close();
    if (readOnly)
        file.setPermissions(QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther);
}

// What a path holds now: its bytes, or "<missing>" or "<folder>".
inline QByteArray readBack(const QString &path)
{
    if (QFileInfo(path).isDir())
        return "<folder>";
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return "<missing>";
    return file.readAll();
}

// A path below folder with exactly length bytes, its folders made, so that only the length of the
// whole path can stand in the way of a file there.
inline QString pathOfLength(const QString &folder, int length)
{
    QString path = folder;
    const QString step = "/" + QString(100, 'd');
    while (length - path.size() > 150)
        path += step;
    if (!QDir().mkpath(path))
        qFatal("cannot make %s", qPrintable(path));
    return path + "/" + QString(length - path.size() - 1, 'f');
}

// The temporary files the safe save leaves beside path: their names, none after a save that ended.
inline QStringList temporaryFilesOf(const QString &path)
{
    const QFileInfo file(path);
    return file.dir().entryList({file.fileName() + ".tmp*"}, QDir::Files | QDir::Hidden);
}

inline std::string native(const QString &path)
{
    return QFile::encodeName(path).toStdString();
}

} // namespace StorageFiles
