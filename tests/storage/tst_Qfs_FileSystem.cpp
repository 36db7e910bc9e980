/*
 * Exercises the file-system calls on real files in a temporary folder and checks both the reported
 * errno value and what is left on disk. Most tests are driven by tables: a row names a starting
 * state, the test builds it, makes one call and reads the names back. The replace tests hand the
 * save a writer callback, which receives the temporary file's path, fills it and returns a result
 * that decides whether the save goes on. Permissions and the process's file mask are changed in
 * some tests and put back before the checks that may leave the function early.
 */
#include "Qfs_File.h"
#include "Qfs_FileSystem.h"
#include "StorageFiles.h"

#include <QTemporaryDir>
#include <QtTest>
#include <cerrno>
#include <climits>
#include <latch>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

using namespace StorageFiles;

// The whole-file calls by name, and the safe save built from them: write beside, flush, close,
// rename over the old file.
class tst_Qfs_FileSystem : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs this slot before every test function, and again for every data row, so no row
    // sees files of an earlier one.
    void init();
    // Qt Test pairs a slot with the one of the same name ending in _data. The column names and
    // types given there must match the QFETCH lines of the test, or the fetch fails at run time.
    void fileExists_data();
    void fileExists();
    void deleteFile_data();
    void deleteFile();
    void flushFile();
    void renameFile_data();
    void renameFile();
    void replaceFile_data();
    void replaceFile();
    void replaceFileCreatesPrivateFolders();
    void twoSavesAtOnceWriteTheirOwnTemporaryFiles();
    void replaceFileKeepsPermissions_data();
    void replaceFileKeepsPermissions();
    void replaceFileKeepsFileOfUnwritableFolder();
    void fileStampTellsVersions();

private:
    QString prepareEntry(const QString &kind);

    // Owns the current folder. Assigning a new one destroys the old QTemporaryDir, which deletes
    // its folder with everything in it.
    std::unique_ptr<QTemporaryDir> m_folder;
};

void tst_Qfs_FileSystem::init()
{
    m_folder = std::make_unique<QTemporaryDir>();
    // A failed check here makes Qt Test skip the test function, so no test works on a folder that
    // could not be made.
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
    // Far longer than the 260 bytes some systems' path buffers hold.
    if (kind == "long") {
        // 1000 bytes is well within PATH_MAX on Linux (4096), so the calls are expected to succeed
        // on this path.
        const QString longPath = pathOfLength(m_folder->path(), 1000);
        writeFile(longPath, "list");
        return longPath;
    }
    // Longer than the system takes: nothing can be made there.
    if (kind == "overlong")
        return pathOfLength(m_folder->path(), PATH_MAX + 100);
    // The kind "missing" matches no branch and arrives here with a path at which nothing was made.
    // A misspelt kind would do the same.
    return path;
}

void tst_Qfs_FileSystem::fileExists_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("exists");

    QTest::newRow("a file") << "file" << true;
    QTest::newRow("a read-only file") << "readonly" << true;
    // FileExists answers for files only: a folder of that name counts as no file.
    QTest::newRow("a folder") << "folder" << false;
    QTest::newRow("nothing") << "missing" << false;
    QTest::newRow("a long name") << "long" << true;
    QTest::newRow("a name beyond the system's path limit") << "overlong" << false;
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
    QTest::addColumn<int>("error");      // 0 when deleted
    // What the path reads as afterwards: the content, or a marker in angle brackets for a folder
    // or for nothing.
    QTest::addColumn<QByteArray>("left");

    // clang-format off
    QTest::newRow("a file") << "file" << "" << 0 << QByteArray("<missing>");
    // On POSIX systems removing a name needs write permission on the folder, not on the file, so a
    // bare unlink would succeed here. DeleteFile itself has to refuse.
    QTest::newRow("a read-only file is kept") << "readonly" << "" << EACCES << QByteArray("list");
    QTest::newRow("a folder is kept") << "folder" << "" << EISDIR << QByteArray("<folder>");
    QTest::newRow("nothing") << "missing" << "" << ENOENT << QByteArray("<missing>");
    QTest::newRow("a long name") << "long" << "" << 0 << QByteArray("<missing>");
    QTest::newRow("a name beyond the system's path limit") << "overlong" << "" << ENAMETOOLONG << QByteArray("<missing>");
    // An open file can normally be unlinked on Linux. EBUSY therefore depends on DeleteFile
    // noticing the holder, whichever way the file is held.
    QTest::newRow("a file open for sharing is kept") << "file" << "shared" << EBUSY << QByteArray("list");
    QTest::newRow("a file open exclusively is kept") << "file" << "exclusive" << EBUSY << QByteArray("list");
    // clang-format on
}

void tst_Qfs_FileSystem::deleteFile()
{
    QFETCH(QString, kind);
    QFETCH(QString, heldBy);
    QFETCH(int, error);
    QFETCH(QByteArray, left);

    const QString path = prepareEntry(kind);
    TQfs_File holder;
    holder.SetFileName(native(path));
    holder.SetExclusive(heldBy == "exclusive");
    // Rows with an empty heldBy leave the holder unopened. For the others it must be open before
    // the deletion and stay open until the result is in.
    if (!heldBy.isEmpty())
        QCOMPARE(holder.OpenFile(), 0);

    const TQfs_Result deleted = Qfs_FileSystem::DeleteFile(native(path));
    QCOMPARE(deleted.Done(), error == 0);
    // For the read-only row, Done() is false, Error() is EACCES and the file still reads "list";
    // for a deleted file Error() is 0.
    QCOMPARE(deleted.Error(), error);
    holder.CloseFile();
    QCOMPARE(readBack(path), left);
}

void tst_Qfs_FileSystem::flushFile()
{
    TQfs_File file;
    file.SetFileName(native(m_folder->filePath("alarm.lst")));
    // Nothing has been opened yet, so the handle stands for no file and the flush has to report
    // failure.
    QVERIFY(!Qfs_FileSystem::FlushFile(file.FileHandle()));
    QCOMPARE(file.NewFile(), 0);
    QCOMPARE(file.WriteData("list", 4), 4);
    // The flush needs the handle while it is still open, hence before CloseFile.
    QVERIFY(Qfs_FileSystem::FlushFile(file.FileHandle()));
    file.CloseFile();
    QCOMPARE(Qfs_FileSystem::FlushFile(-1).Error(), EBADF);
}

void tst_Qfs_FileSystem::renameFile_data()
{
    QTest::addColumn<QString>("source"); // "file", "missing", "long" or "overlong"
    QTest::addColumn<bool>("targetExists");
    QTest::addColumn<int>("error"); // 0 when renamed
    QTest::addColumn<QByteArray>("target");

    QTest::newRow("replaces the old file") << "file" << true << 0 << QByteArray("list");
    QTest::newRow("makes a new name") << "file" << false << 0 << QByteArray("list");
    // A failed rename must not touch the target: it still reads "old", where a successful one
    // leaves the source's "list".
    QTest::newRow("a missing source leaves the old file") << "missing" << true << ENOENT << QByteArray("old");
    QTest::newRow("a long source") << "long" << true << 0 << QByteArray("list");
    QTest::newRow("a source beyond the system's path limit leaves the old file")
        << "overlong" << true << ENAMETOOLONG << QByteArray("old");
}

void tst_Qfs_FileSystem::renameFile()
{
    QFETCH(QString, source);
    QFETCH(bool, targetExists);
    QFETCH(int, error);
    QFETCH(QByteArray, target);

    const QString sourcePath = prepareEntry(source);
    const QString targetPath = m_folder->filePath("target.lst");
    if (targetExists)
        writeFile(targetPath, "old");

    const TQfs_Result renamed = Qfs_FileSystem::RenameFile(native(sourcePath), native(targetPath));
    QCOMPARE(renamed.Error(), error);
    QCOMPARE(readBack(targetPath), target);
    // A result converts to true on success. The old name must then be gone, which tells a rename
    // from a copy.
    if (renamed)
        QCOMPARE(readBack(sourcePath), QByteArray("<missing>"));
}

namespace {

// A writer as the list file's: the file component creates the temporary file and writes it.
// One that does not succeed says the disk is full.
Qfs_FileSystem::TWriter write(const QByteArray &content, bool succeeds = true)
{
    // Content and outcome are captured by value because the returned writer runs after this
    // function's parameters are gone.
    return [content, succeeds](const std::string &temporaryPath) {
        TQfs_File file;
        file.SetOverwrite(true);
        file.SetFileName(temporaryPath);
        // WriteData is reached only when NewFile returned 0, and a short write counts as failure:
        // for "new list" it must return 8.
        const bool written =
            file.NewFile() == 0 && file.WriteData(content.constData(), content.size()) == content.size();
        file.CloseFile();
        if (!written)
            return TQfs_Result::Failure(file.LastError());
        // The simulated full disk comes after the content was written whole, so the save has to
        // discard a complete temporary file on the writer's word alone.
        return succeeds ? TQfs_Result() : TQfs_Result::Failure(ENOSPC);
    };
}

mode_t modeOf(const QString &path)
{
    struct stat status
    {};
    // Zero stands for a path that cannot be examined. stat follows links, so a link yields the
    // mode of its target.
    if (::stat(QFile::encodeName(path).constData(), &status) != 0)
        return 0;
    // Drops the file type and keeps the permission bits: a regular file's 0100600 becomes 0600.
    return status.st_mode & 07777;
}

} // namespace

// The safe save: nothing of the old file is lost until the new one is complete and in its place.
void tst_Qfs_FileSystem::replaceFile_data()
{
    QTest::addColumn<QString>("before"); // file, missing, readonly, folder, leftover, link, hardlink
    QTest::addColumn<bool>("writerSucceeds");
    QTest::addColumn<int>("error");        // 0 when replaced, else the reason of the failing step
    QTest::addColumn<QByteArray>("after"); // what the name reads as afterwards

    // clang-format off
    QTest::newRow("replaces the old file") << "file" << true << 0 << QByteArray("new list");
    QTest::newRow("makes a missing file") << "missing" << true << 0 << QByteArray("new list");
    QTest::newRow("a failed write keeps the old file") << "file" << false << ENOSPC << QByteArray("old list");
    // Renaming over a read-only file needs only a writable folder, so the refusal has to come from
    // ReplaceFile and not from the rename.
    QTest::newRow("a read-only file is kept") << "readonly" << true << EACCES << QByteArray("old list");
    QTest::newRow("a folder of that name is kept") << "folder" << true << EISDIR << QByteArray("<folder>");
    QTest::newRow("a leftover temporary file is left alone") << "leftover" << true << 0 << QByteArray("new list");
    QTest::newRow("a symbolic link is followed") << "link" << true << 0 << QByteArray("new list");
    QTest::newRow("a hard link is not followed") << "hardlink" << true << 0 << QByteArray("new list");
    // clang-format on
}

void tst_Qfs_FileSystem::replaceFile()
{
    QFETCH(QString, before);
    QFETCH(bool, writerSucceeds);
    QFETCH(int, error);
    QFETCH(QByteArray, after);
    const QString path = m_folder->filePath("alarm.lst");
    const QString elsewhere = m_folder->filePath("real/list.dat");
    QDir().mkpath(m_folder->filePath("real"));
    if (before == "file" || before == "leftover" || before == "hardlink")
        writeFile(path, "old list");
    if (before == "readonly")
        writeFile(path, "old list", true);
    if (before == "folder")
        QDir().mkpath(path + "/inner");
    // Far longer than the new content: if this file were reused without being cut, 4992 bytes of x
    // would follow the 8 of "new list".
    if (before == "leftover")
        writeFile(path + ".tmp", QByteArray(5000, 'x'));
    if (before == "link") {
        writeFile(elsewhere, "old list");
        // The link's target is relative, so it has to be resolved from the folder the link lies
        // in, not from the working directory.
        QVERIFY(QFile::link("real/list.dat", path));
    }
    if (before == "hardlink")
        QCOMPARE(::link(QFile::encodeName(path).constData(), QFile::encodeName(elsewhere).constData()), 0);

    const TQfs_Result replaced = Qfs_FileSystem::ReplaceFile(native(path), write("new list", writerSucceeds));
    QCOMPARE(replaced.Done(), error == 0);
    QCOMPARE(replaced.Error(), error);

    QCOMPARE(readBack(path), after);
    // The only temporary file allowed to remain is the one planted above; in the failed-write row
    // too, the save must clear away its own.
    const QStringList leftover = before == "leftover" ? QStringList{"alarm.lst.tmp"} : QStringList();
    QCOMPARE(temporaryFilesOf(path), leftover);
    if (before == "link") {
        // A rename onto the link itself would turn it into a plain file and leave the real list
        // old.
        QVERIFY(QFileInfo(path).isSymLink());
        QCOMPARE(readBack(elsewhere), QByteArray("new list"));
    }
    // The file is replaced, not rewritten: its other name keeps the old content.
    if (before == "hardlink")
        QCOMPARE(readBack(elsewhere), QByteArray("old list"));
}

void tst_Qfs_FileSystem::replaceFileCreatesPrivateFolders()
{
    const QString path = m_folder->filePath("data/VeskClock/alarm.lst");

    QVERIFY(Qfs_FileSystem::ReplaceFile(native(path), write("new list")));
    QCOMPARE(readBack(path), QByteArray("new list"));
    // Mode 0700 shuts out group and others from the folder made on the way.
    QCOMPARE(modeOf(m_folder->filePath("data/VeskClock")), mode_t(0700));
}

// Two saves of one file at once, each writer waiting until the other has written its temporary
// file: neither writes over or renames the other's, both succeed, and the file is one of the two
// whole.
void tst_Qfs_FileSystem::twoSavesAtOnceWriteTheirOwnTemporaryFiles()
{
    const QString path = m_folder->filePath("VeskClock.conf");
    writeFile(path, "old");
    // Opens after two arrivals, so both writers must be reached while neither save has finished. A
    // ReplaceFile that held other saves back while its writer runs would wait here forever.
    std::latch bothWritten(2);
    const auto writeThenWait = [&](const QByteArray &content) {
        return [&bothWritten, content](const std::string &temporaryPath) {
            // Writing comes before waiting: when the latch opens, both temporary files are
            // complete and neither has been renamed yet.
            const TQfs_Result written = write(content)(temporaryPath);
            bothWritten.arrive_and_wait();
            return written;
        };
    };
    TQfs_Result first;
    std::thread other([&] { first = Qfs_FileSystem::ReplaceFile(native(path), writeThenWait("first")); });
    const TQfs_Result second = Qfs_FileSystem::ReplaceFile(native(path), writeThenWait("second"));
    // Joined before any check: first may be read only once its thread has ended, and leaving the
    // function with the thread unjoined would terminate the program.
    other.join();
    QVERIFY2(first, first.Reason().c_str());
    QVERIFY2(second, second.Reason().c_str());
    // The order of the two renames is not fixed, so either content is right, but not a mixture.
    QVERIFY(readBack(path) == "first" || readBack(path) == "second");
    QCOMPARE(temporaryFilesOf(path), QStringList());
}

void tst_Qfs_FileSystem::replaceFileKeepsPermissions_data()
{
    QTest::addColumn<bool>("throughLink");
    QTest::addColumn<int>("mode");
    QTest::newRow("a private file") << false << 0600;
    QTest::newRow("a private file behind a link") << true << 0600;
    QTest::newRow("a file others may read") << false << 0644;
}

void tst_Qfs_FileSystem::replaceFileKeepsPermissions()
{
    QFETCH(bool, throughLink);
    QFETCH(int, mode);
    const QString path = m_folder->filePath("alarm.lst");
    const QString file = throughLink ? m_folder->filePath("list.dat") : path;
    writeFile(file, "old list");
    // Set explicitly, since the mode of a newly written file depends on the process's mask.
    QCOMPARE(::chmod(QFile::encodeName(file).constData(), mode_t(mode)), 0);
    if (throughLink)
        QVERIFY(QFile::link("list.dat", path));
    // With no mask the result shows the mode the save itself chose. Under the common mask 022, a
    // file created with 0666 would come out as 0644 and pass the last row by chance.
    const mode_t oldMask = ::umask(0);

    // Kept in a variable so that the mask, which belongs to the whole process, is restored before
    // a failing check can return.
    const bool replaced = Qfs_FileSystem::ReplaceFile(native(path), write("new list")).Done();
    ::umask(oldMask);
    QVERIFY(replaced);
    QCOMPARE(readBack(file), QByteArray("new list"));
    QCOMPARE(modeOf(file), mode_t(mode));
}

void tst_Qfs_FileSystem::replaceFileKeepsFileOfUnwritableFolder()
{
    const QString path = m_folder->filePath("alarm.lst");
    writeFile(path, "old list");
    // The owner may still list and enter the folder but can no longer create or rename names in
    // it, so no temporary file can be made beside the old one.
    QFile::setPermissions(m_folder->path(), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    // Asked while the folder is still read-only: the superuser passes this test regardless of the
    // permission bits, and the save would then succeed.
    const bool folderWritable = ::access(QFile::encodeName(m_folder->path()).constData(), W_OK) == 0;
    const TQfs_Result replaced = Qfs_FileSystem::ReplaceFile(native(path), write("new list"));
    // Restored ahead of the skip and the checks, as the temporary folder could not be emptied
    // otherwise.
    QFile::setPermissions(m_folder->path(),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    if (folderWritable)
        QSKIP("the superuser may write to any folder");
    QCOMPARE(replaced.Error(), EACCES);
    QCOMPARE(readBack(path), QByteArray("old list"));
}

// Each way another program changes a file changes its stamp; looking at it does not.
void tst_Qfs_FileSystem::fileStampTellsVersions()
{
    const QString path = m_folder->filePath("alarm.lst");
    using Qfs_FileSystem::FileStamp;
    QVERIFY(!FileStamp(native(path)).Exists);
    writeFile(path, "list");
    const Qfs_FileSystem::TFileStamp written = FileStamp(native(path));
    QVERIFY(written.Exists);
    QCOMPARE(readBack(path), QByteArray("list"));
    // Reading the file in between may move its access time, which must not count as a change.
    QVERIFY(FileStamp(native(path)) == written);

    // The same bytes saved again are still a new version: another program saved.
    QVERIFY(Qfs_FileSystem::ReplaceFile(native(path), [](const std::string &temporaryPath) {
        writeFile(QString::fromStdString(temporaryPath), "list");
        return TQfs_Result();
    }));
    const Qfs_FileSystem::TFileStamp replaced = FileStamp(native(path));
    QVERIFY(replaced != written);

    // Rewritten in place, even to the same size.
    writeFile(path, "LIST");
    // Both versions have four bytes and the same name, so neither size nor path can tell them
    // apart.
    QVERIFY(FileStamp(native(path)) != replaced);

    // Through a link, the stamp is the file's.
    const QString link = m_folder->filePath("link.lst");
    QVERIFY(QFile::link(path, link));
    QVERIFY(FileStamp(native(link)) == FileStamp(native(path)));
}

// Runs the tests with a QCoreApplication, so no display is needed.
QTEST_GUILESS_MAIN(tst_Qfs_FileSystem)
#include "tst_Qfs_FileSystem.moc"
