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
    void unusableLockFileLocksTheFolder_data();
    void unusableLockFileLocksTheFolder();
    void tryForAMomentOnly();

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

void tst_Qfs_LockFile::unusableLockFileLocksTheFolder_data()
{
    QTest::addColumn<QString>("planted");
    QTest::newRow("a link that points anywhere") << "link";
    QTest::newRow("a folder") << "folder";
}

// Something planted at the lock's place could point anywhere: it is neither created nor locked,
// and the list's folder is locked instead, so that two programs over the list still agree.
void tst_Qfs_LockFile::unusableLockFileLocksTheFolder()
{
    QFETCH(QString, planted);
    const QString list = m_folder->filePath("alarm.lst");
    const QString elsewhere = m_folder->filePath("elsewhere");
    if (planted == "link")
        QVERIFY(QFile::link(elsewhere, list + ".lock"));
    else
        QVERIFY(QDir(m_folder->path()).mkdir("alarm.lst.lock"));
    TQfs_LockFile lock(native(list));
    lock.lock();
    QVERIFY(lock.Held());
    QVERIFY(lock.LocksFolder());
    QVERIFY(!freeForOthers(m_folder->path()));
    TQfs_LockFile other(native(list));
    QVERIFY(!other.try_lock_for(std::chrono::milliseconds(50)));
    lock.unlock();
    QVERIFY(other.try_lock_for(std::chrono::milliseconds(50)));
    other.unlock();
    QVERIFY(!QFileInfo::exists(elsewhere));
}

// The interface thread waits a moment only: another holder's lock is not had within it.
void tst_Qfs_LockFile::tryForAMomentOnly()
{
    const QString list = m_folder->filePath("alarm.lst");
    TQfs_LockFile other(native(list));
    other.lock();
    TQfs_LockFile lock(native(list));
    QVERIFY(!lock.try_lock_for(std::chrono::milliseconds(100)));
    QVERIFY(!lock.Held());
    lock.unlock();
    other.unlock();
    QVERIFY(lock.try_lock_for(std::chrono::milliseconds(100)));
    QVERIFY(lock.try_lock_for(std::chrono::milliseconds(0)));
    lock.unlock();
    QVERIFY(lock.Held());
    lock.unlock();
    QVERIFY(!lock.Held());
}

QTEST_GUILESS_MAIN(tst_Qfs_LockFile)
#include "tst_Qfs_LockFile.moc"
