/*
 * Exercises loading and saving of the alarm list file, and the choice of the path where the list
 * lives. The load and save tests work on a list in a temporary directory made afresh for each
 * test, while one file component is shared by the whole run. Expected contents are mostly built
 * with the sample helpers and compared both as raw bytes and as loaded records. Failures are
 * staged with a real lock, real file permissions and an event handler that throws. The path tests
 * change the process environment or the program's own folder, and undo that before comparing.
 */
#include "AlarmListFile.h"

#include "AlarmListPlace.h"
#include "AlarmSamples.h"
#include "Application.h"
#include "Cp1251.h"
#include "Qfs_File.h"
#include "StorageFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtTest>

#include <cerrno>
#include <fcntl.h>
#include <stdexcept>
#include <sys/file.h>
#include <unistd.h>

// Lets the test tables carry alarms and lists of alarms as column types, which Qt stores in a
// QVariant.
Q_DECLARE_METATYPE(TAlarm)
Q_DECLARE_METATYPE(std::vector<TAlarm>)

using TLoaded = TAlarmListFile::TLoaded;
using StorageFiles::native;
using StorageFiles::readBack;
using StorageFiles::temporaryFilesOf;
using StorageFiles::writeFile;

using namespace AlarmSamples;

// The list file through the file component: loading whatever a file holds, and saving whole
// records by the safe save; and where the list lives.
class tst_AlarmListFile : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void cyrillicRoundTrip();

    void load_data();
    void load();
    void loadRefusedIsNoList();

    void saveWritesWholeRecords_data();
    void saveWritesWholeRecords();
    void saveRoundTrip();
    void saveKeepsReadOnlyList();
    void saveCutShortKeepsOldList();

    void listPlace_data();
    void listPlace();
    void listPlacePrefersPortableList();

private:
    // Only names the path. The file doesn't exist until a test writes it, which the "no file" row
    // relies on.
    QString listPath() const { return m_dir->filePath("alarm.lst"); }

    std::unique_ptr<QTemporaryDir> m_dir;
    // Must stay declared before m_file, which is constructed from it. Tests also use it directly
    // to set the event handler and to see whether a handle is left open.
    TQfs_File m_qfsFile;
    TAlarmListFile m_file{m_qfsFile};
};

void tst_AlarmListFile::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    m_qfsFile.SetOverwrite(true);
    m_qfsFile.SetSystemEvent(nullptr);
}

void tst_AlarmListFile::cleanup()
{
    // Runs after a failed test too. The handler goes first, because saveCutShortKeepsOldList
    // installs one that refers to its local variable and can throw, and that variable is gone by
    // now.
    m_qfsFile.SetSystemEvent(nullptr);
    m_qfsFile.CloseFile();
    m_dir.reset();
}

void tst_AlarmListFile::cyrillicRoundTrip()
{
    const std::optional<std::string> text = TCp1251::FromUnicode(QStringLiteral("Подъём!\r\nЁжик"));
    QVERIFY(text);
    const TAlarm record{.Schedule = {"06:00", "01.01.2009", "-"}, .Text = *text, .InUse = true};

    QVERIFY(m_file.Save(native(listPath()), {record}));
    const QByteArray bytes = readBack(listPath());
    // Checks the stored bytes themselves, since a round trip alone would miss an error made alike
    // in both directions. In this code page ё is B8 and Ё is A8, outside the unbroken run of the
    // other Russian letters.
    QCOMPARE(slot(bytes, 2), QByteArray("\xcf\xee\xe4\xfa\xb8\xec!\r\n\xa8\xe6\xe8\xea"));

    const std::vector<TAlarm> loaded = m_file.Load(native(listPath())).Alarms;
    QCOMPARE(loaded.size(), 1u);
    QCOMPARE(loaded[0], record);
    QCOMPARE(TCp1251::ToUnicode(loaded[0].Text), QStringLiteral("Подъём!\r\nЁжик"));
}

void tst_AlarmListFile::load_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<bool>("present");
    QTest::addColumn<std::vector<TAlarm>>("expected");

    // Three whole records and 17 bytes over, 3860 in all. The expected alarms come from decoding
    // each 1281-byte slice separately, so the row tests how the file is divided, and that
    // arbitrary bytes are accepted.
    const QByteArray random = randomBytes(3 * 1281 + 17, 99);
    std::vector<TAlarm> randomRecords;
    for (int i = 0; i < 3; ++i)
        randomRecords.push_back(*TAlarmRecord::Decode(random.mid(i * 1281, 1281).toStdString()));
    QByteArray inUseSeven = encoded({alarm(5, false)});
    // Offset 1280 is the last byte of a 1281-byte record. A 7 there must load as true, though the
    // record was encoded with false.
    inUseSeven[1280] = 7;

    // Differs from the next row only in the flag, as the content is empty in both. Neither is a
    // failure.
    QTest::newRow("no file") << QByteArray() << false << std::vector<TAlarm>{};
    QTest::newRow("empty file") << QByteArray() << true << std::vector<TAlarm>{};
    QTest::newRow("3 records") << encoded(alarms(3)) << true << alarms(3);
    QTest::newRow("12 records") << encoded(alarms(12)) << true << alarms(12);
    QTest::newRow("trailing partial record")
        << encoded(alarms(2)) + QByteArray(700, 'z') << true << alarms(2);
    // One byte short of a record, so no alarm comes out and all 1280 bytes are the partial tail.
    QTest::newRow("partial record only") << QByteArray(1280, 'z') << true << std::vector<TAlarm>{};
    QTest::newRow("random bytes") << random << true << randomRecords;
    QTest::newRow("InUse 7") << inUseSeven << true << std::vector<TAlarm>{alarm(5, true)};
}

void tst_AlarmListFile::load()
{
    QFETCH(QByteArray, content);
    QFETCH(bool, present);
    QFETCH(std::vector<TAlarm>, expected);
    if (present)
        writeFile(listPath(), content);

    // Bytes after the last whole record must be handed back, not dropped: two records and 700
    // bytes make 3262, and 3262 % 1281 is 700.
    const std::string partial = content.right(content.size() % 1281).toStdString();
    // The extra parentheses keep the macro from splitting its arguments at the comma inside the
    // braces.
    QCOMPARE(m_file.Load(native(listPath())), (TLoaded{.Alarms = expected, .Partial = partial}));
    QCOMPARE(m_qfsFile.FileHandle(), 0);
}

void tst_AlarmListFile::saveWritesWholeRecords_data()
{
    QTest::addColumn<std::vector<TAlarm>>("records");
    QTest::addColumn<int>("size");
    QTest::newRow("empty list") << std::vector<TAlarm>{} << 0;
    QTest::newRow("two alarms") << alarms(2) << 2562;
    QTest::newRow("twelve alarms") << alarms(12) << 12 * 1281;
}

void tst_AlarmListFile::saveWritesWholeRecords()
{
    QFETCH(std::vector<TAlarm>, records);
    QFETCH(int, size);
    // Starts from five records, 6405 bytes, so the shorter lists would show any old bytes left
    // behind.
    writeFile(listPath(), encoded(alarms(5)));

    QVERIFY(m_file.Save(native(listPath()), records));
    const QByteArray bytes = readBack(listPath());
    QCOMPARE(bytes.size(), size);
    QCOMPARE(bytes, encoded(records));
    QCOMPARE(temporaryFilesOf(listPath()), QStringList());
    QCOMPARE(m_qfsFile.FileHandle(), 0);
}

// A backup or sync tool holding the list exclusively for a moment: the read fails, and says so
// rather than giving an empty list a caller would save over the alarms.
void tst_AlarmListFile::loadRefusedIsNoList()
{
    writeFile(listPath(), encoded(alarms(3)));
    const int holder = ::open(QFile::encodeName(listPath()).constData(), O_RDONLY | O_CLOEXEC);
    QVERIFY(holder >= 0);
    // flock ties the lock to this open file, so a separate open conflicts with it even within the
    // same process.
    QCOMPARE(::flock(holder, LOCK_EX), 0);
    QCOMPARE(m_file.Load(native(listPath())), TLoaded{.Result = TQfs_Result::Failure(EBUSY)});
    ::close(holder);
    // Closing the holder released the lock, and the same object must now load normally after its
    // failure.
    QCOMPARE(m_file.Load(native(listPath())), TLoaded{.Alarms = alarms(3)});
}

void tst_AlarmListFile::saveRoundTrip()
{
    std::vector<TAlarm> records = alarms(4);
    records[1].Text = std::string(255, 'm');
    records[2].Execute.clear();
    QVERIFY(m_file.Save(native(listPath()), records));
    QCOMPARE(m_file.Load(native(listPath())), TLoaded{.Alarms = records});
}

void tst_AlarmListFile::saveKeepsReadOnlyList()
{
    const QByteArray old = encoded(alarms(3));
    writeFile(listPath(), old);
    QFile::setPermissions(listPath(), QFileDevice::ReadOwner | QFileDevice::ReadGroup);

    // Renaming over a file needs write permission on the directory, not on the file, so a save by
    // rename has to heed the list's own permissions to be refused here.
    QCOMPARE(m_file.Save(native(listPath()), alarms(1)).Error(), EACCES);
    QCOMPARE(readBack(listPath()), old);
    // Hidden files are listed too, so a leftover temporary would show up under any name.
    QCOMPARE(QDir(m_dir->path()).entryList(QDir::Files | QDir::Hidden), QStringList{"alarm.lst"});
    QCOMPARE(m_file.Load(native(listPath())), TLoaded{.Alarms = alarms(3)});
}

// The machine stopping right after the new list was written and closed, before the rename: an
// exception out of the report of the closing stands for it.
void tst_AlarmListFile::saveCutShortKeepsOldList()
{
    const QByteArray old = encoded(alarms(3));
    writeFile(listPath(), old);
    bool written = false;
    m_qfsFile.SetSystemEvent(
        [&](TQfs_Base *, TEventSender, TEventType, std::uint16_t eCode, const std::string &) {
            // The flag is updated before the test, and codes 3002 arriving before the first 3011
            // pass. In the sequence 3002, 3011, 3002 only the last one throws.
            written = written || eCode == 3011;
            if (written && eCode == 3002)
                throw std::runtime_error("power lost");
        });

    QVERIFY_THROWS_EXCEPTION(std::runtime_error, m_file.Save(native(listPath()), alarms(1)));
    QCOMPARE(readBack(listPath()), old);
    const QStringList temporary = temporaryFilesOf(listPath());
    QCOMPARE(temporary.size(), 1);
    // The new list is already complete in the temporary file, so the interruption falls between a
    // finished write and the replacement.
    QCOMPARE(readBack(m_dir->filePath(temporary.front())), encoded(alarms(1)));
}

void tst_AlarmListFile::listPlace_data()
{
    QTest::addColumn<QByteArray>("xdgDataHome");
    QTest::addColumn<QString>("expected");
    QTest::newRow("XDG_DATA_HOME set") << QByteArray("/srv/data") << "/srv/data/VeskClock/alarm.lst";
    QTest::newRow("XDG_DATA_HOME unset") << QByteArray() << "/home/tester/.local/share/VeskClock/alarm.lst";
    // A relative value is ignored and gives the same path as an unset one.
    QTest::newRow("XDG_DATA_HOME relative")
        << QByteArray("data") << "/home/tester/.local/share/VeskClock/alarm.lst";
}

void tst_AlarmListFile::listPlace()
{
    QFETCH(QByteArray, xdgDataHome);
    QFETCH(QString, expected);
    const QByteArray oldHome = qgetenv("HOME");
    const QByteArray oldDataHome = qgetenv("XDG_DATA_HOME");
    qputenv("HOME", "/home/tester");
    if (xdgDataHome.isEmpty())
        qunsetenv("XDG_DATA_HOME");
    else
        qputenv("XDG_DATA_HOME", xdgDataHome);

    const std::string path = TAlarmListPlace::Path();
    // Put back before the comparison, because a failing QCOMPARE returns at once and later tests
    // would run with the false home.
    qputenv("HOME", oldHome);
    qputenv("XDG_DATA_HOME", oldDataHome);
    QCOMPARE(QString::fromStdString(path), expected);
}

void tst_AlarmListFile::listPlacePrefersPortableList()
{
    const QString portable = QString::fromStdString(TApplication::ExeFolder()) + "alarm.lst";
    // Stops before touching an existing list, which the removal below would delete.
    QVERIFY2(!QFile::exists(portable), "a list stands beside the test already");
    if (!QFile(portable).open(QIODevice::WriteOnly))
        QSKIP("the test's own folder cannot be written to");
    const std::string path = TAlarmListPlace::Path();
    // Removed before comparing, so that a failure leaves no list beside the program to override
    // the paths listPlace expects.
    QFile::remove(portable);
    QCOMPARE(QString::fromStdString(path), portable);
}

QTEST_GUILESS_MAIN(tst_AlarmListFile)
#include "tst_alarmlistfile.moc"
