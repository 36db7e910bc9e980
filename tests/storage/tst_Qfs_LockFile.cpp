#include "Qfs_LockFile.h"
#include "StorageFiles.h"

#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QtTest>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

using StorageFiles::native;

namespace {

// Whether another holder could take the lock now, asked as another program would: through a
// descriptor of its own.
bool freeForOthers(const QString &lockPath)
{
    const int descriptor = ::open(native(lockPath).c_str(), O_RDONLY | O_CLOEXEC);
    if (descriptor < 0)
        return true;
    const bool free = ::flock(descriptor, LOCK_EX | LOCK_NB) == 0;
    ::close(descriptor);
    return free;
}

} // namespace

// The lock programs sharing a file take around each change of it.
class tst_Qfs_LockFile : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void heldUntilLastUnlock();
    void waitsForAnotherHolder();
    void madeBesideTheFileALinkLeadsTo();
    void linkAtTheLockPlaceIsNotFollowed();

private:
    std::unique_ptr<QTemporaryDir> m_folder;
};

void tst_Qfs_LockFile::init()
{
    m_folder = std::make_unique<QTemporaryDir>();
    QVERIFY(m_folder->isValid());
}

// Re-entrant within the program; the lock file, and the folders it lies in, are made at need.
void tst_Qfs_LockFile::heldUntilLastUnlock()
{
    const QString list = m_folder->filePath("VeskClock/data/alarm.lst");
    TQfs_LockFile lock(native(list));
    QVERIFY(!QFileInfo::exists(list + ".lock"));
    lock.lock();
    QVERIFY(lock.Held());
    struct stat folder = {};
    QCOMPARE(::stat(native(m_folder->filePath("VeskClock")).c_str(), &folder), 0);
    QCOMPARE(folder.st_mode & 077, 0u);
    lock.lock();
    lock.unlock();
    QVERIFY(lock.Held());
    QVERIFY(!freeForOthers(list + ".lock"));
    lock.unlock();
    QVERIFY(!lock.Held());
    QVERIFY(freeForOthers(list + ".lock"));
    QVERIFY(!QFileInfo::exists(list));
}

void tst_Qfs_LockFile::waitsForAnotherHolder()
{
    const QString list = m_folder->filePath("alarm.lst");
    TQfs_LockFile other(native(list));
    other.lock();
    std::thread release([&other] {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        other.unlock();
    });
    TQfs_LockFile lock(native(list));
    QElapsedTimer waited;
    waited.start();
    lock.lock();
    release.join();
    QVERIFY(lock.Held());
    QVERIFY2(waited.elapsed() >= 250, qPrintable(QString::number(waited.elapsed())));
    lock.unlock();
}

// Two paths to one list, one of them a link, share one lock.
void tst_Qfs_LockFile::madeBesideTheFileALinkLeadsTo()
{
    QVERIFY(QDir(m_folder->path()).mkdir("real"));
    const QString list = m_folder->filePath("real/alarm.lst");
    StorageFiles::writeFile(list, "");
    const QString link = m_folder->filePath("alarm.lst");
    QVERIFY(QFile::link(list, link));
    TQfs_LockFile lock(native(link));
    lock.lock();
    QVERIFY(!freeForOthers(list + ".lock"));
    QVERIFY(!QFileInfo::exists(link + ".lock"));
    lock.unlock();
}

// A link planted at the lock's place could point anywhere: the lock goes without rather than
// create or lock what it names.
void tst_Qfs_LockFile::linkAtTheLockPlaceIsNotFollowed()
{
    const QString list = m_folder->filePath("alarm.lst");
    const QString elsewhere = m_folder->filePath("elsewhere");
    QVERIFY(QFile::link(elsewhere, list + ".lock"));
    TQfs_LockFile lock(native(list));
    lock.lock();
    QVERIFY(!lock.Held());
    lock.unlock();
    QVERIFY(!QFileInfo::exists(elsewhere));
}

QTEST_GUILESS_MAIN(tst_Qfs_LockFile)
#include "tst_Qfs_LockFile.moc"
