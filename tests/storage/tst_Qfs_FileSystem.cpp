#include "Qfs_File.h"
#include "Qfs_FileSystem.h"
#include "StorageFiles.h"

#include <QTemporaryDir>
#include <QtTest>

using namespace StorageFiles;

// The whole-file calls by name, and the safe save built from them: write beside, flush, close,
// rename over the old file.
class tst_Qfs_FileSystem : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void fileExists_data();
    void fileExists();
    void deleteFile_data();
    void deleteFile();
    void flushFile();
    void renameFile_data();
    void renameFile();
    void safeSaveReplacesTheList();

private:
    QString prepareEntry(const QString &kind);

    std::unique_ptr<QTemporaryDir> m_folder;
};

void tst_Qfs_FileSystem::init()
{
    m_folder = std::make_unique<QTemporaryDir>();
    QVERIFY(m_folder->isValid());
}

// Kinds: missing, file, readonly, folder, long (a file whose path is one byte over the limit).
QString tst_Qfs_FileSystem::prepareEntry(const QString &kind)
{
    const QString path = m_folder->filePath("alarm.lst");
    if (kind == "file")
        writeFile(path, "list");
    if (kind == "readonly")
        writeFile(path, "list", true);
    if (kind == "folder")
        QDir().mkpath(path);
    if (kind == "long") {
        const QString longPath = pathOfLength(m_folder->path(), 261);
        writeFile(longPath, "list");
        return longPath;
    }
    return path;
}

void tst_Qfs_FileSystem::fileExists_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("exists");

    QTest::newRow("a file") << "file" << true;
    QTest::newRow("a read-only file") << "readonly" << true;
    QTest::newRow("a folder") << "folder" << false;
    QTest::newRow("nothing") << "missing" << false;
    QTest::newRow("an over-long name") << "long" << false;
}

void tst_Qfs_FileSystem::fileExists()
{
    QFETCH(QString, kind);
    QFETCH(bool, exists);
    QCOMPARE(Qfs_FileSystem::FileExists(native(prepareEntry(kind))), exists);
}

void tst_Qfs_FileSystem::deleteFile_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("heldBy"); // "", "shared" or "exclusive"
    QTest::addColumn<bool>("deleted");
    QTest::addColumn<QByteArray>("left");

    QTest::newRow("a file") << "file"
                            << "" << true << QByteArray("<missing>");
    QTest::newRow("a read-only file is kept") << "readonly"
                                              << "" << false << QByteArray("list");
    QTest::newRow("a folder is kept") << "folder"
                                      << "" << false << QByteArray("<folder>");
    QTest::newRow("nothing") << "missing"
                             << "" << false << QByteArray("<missing>");
    QTest::newRow("an over-long name is kept") << "long"
                                               << "" << false << QByteArray("list");
    QTest::newRow("a file open for sharing is kept") << "file"
                                                     << "shared" << false << QByteArray("list");
    QTest::newRow("a file open exclusively is kept") << "file"
                                                     << "exclusive" << false << QByteArray("list");
}

void tst_Qfs_FileSystem::deleteFile()
{
    QFETCH(QString, kind);
    QFETCH(QString, heldBy);
    QFETCH(bool, deleted);
    QFETCH(QByteArray, left);

    const QString path = prepareEntry(kind);
    TQfs_File holder;
    holder.SetFileName(native(path));
    holder.SetExclusive(heldBy == "exclusive");
    if (!heldBy.isEmpty())
        QCOMPARE(holder.OpenFile(), 0);

    QCOMPARE(Qfs_FileSystem::DeleteFile(native(path)), deleted);
    holder.CloseFile();
    QCOMPARE(readBack(path), left);
}

void tst_Qfs_FileSystem::flushFile()
{
    TQfs_File file;
    file.SetFileName(native(m_folder->filePath("alarm.lst")));
    QVERIFY(!Qfs_FileSystem::FlushFile(file.FileHandle()));
    QCOMPARE(file.NewFile(), 0);
    QCOMPARE(file.WriteData("list", 4), 4);
    QVERIFY(Qfs_FileSystem::FlushFile(file.FileHandle()));
    file.CloseFile();
    QVERIFY(!Qfs_FileSystem::FlushFile(-1));
}

void tst_Qfs_FileSystem::renameFile_data()
{
    QTest::addColumn<QString>("source"); // "file", "missing" or "long"
    QTest::addColumn<bool>("targetExists");
    QTest::addColumn<bool>("renamed");
    QTest::addColumn<QByteArray>("target");

    QTest::newRow("replaces the old file") << "file" << true << true << QByteArray("list");
    QTest::newRow("makes a new name") << "file" << false << true << QByteArray("list");
    QTest::newRow("a missing source leaves the old file") << "missing" << true << false << QByteArray("old");
    QTest::newRow("an over-long source leaves the old file") << "long" << true << false << QByteArray("old");
}

void tst_Qfs_FileSystem::renameFile()
{
    QFETCH(QString, source);
    QFETCH(bool, targetExists);
    QFETCH(bool, renamed);
    QFETCH(QByteArray, target);

    const QString sourcePath = prepareEntry(source);
    const QString targetPath = m_folder->filePath("target.lst");
    if (targetExists)
        writeFile(targetPath, "old");

    QCOMPARE(Qfs_FileSystem::RenameFile(native(sourcePath), native(targetPath)), renamed);
    QCOMPARE(readBack(targetPath), target);
    if (renamed)
        QCOMPARE(readBack(sourcePath), QByteArray("<missing>"));
}

// The way the alarm list is saved: nothing of the old list is lost until the new one is complete.
void tst_Qfs_FileSystem::safeSaveReplacesTheList()
{
    const QString listPath = m_folder->filePath("alarm.lst");
    const QString newPath = m_folder->filePath("alarm.lst.new");
    writeFile(listPath, "old list");

    TQfs_File file;
    file.SetOverwrite(true);
    file.SetFileName(native(newPath));
    QCOMPARE(file.NewFile(), 0);
    QCOMPARE(file.WriteData("new list", 8), 8);
    QVERIFY(Qfs_FileSystem::FlushFile(file.FileHandle()));
    QCOMPARE(readBack(listPath), QByteArray("old list"));
    file.CloseFile();
    QVERIFY(Qfs_FileSystem::RenameFile(native(newPath), native(listPath)));

    QCOMPARE(readBack(listPath), QByteArray("new list"));
    QVERIFY(!Qfs_FileSystem::FileExists(native(newPath)));
}

QTEST_GUILESS_MAIN(tst_Qfs_FileSystem)
#include "tst_Qfs_FileSystem.moc"
