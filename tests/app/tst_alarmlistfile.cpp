#include "AlarmListFile.h"

#include "Application.h"
#include "Cp1251.h"
#include "Qfs_File.h"
#include "StorageFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QtTest>

#include <stdexcept>
#include <unistd.h>

Q_DECLARE_METATYPE(TAlarmRecord)
Q_DECLARE_METATYPE(std::vector<TAlarmRecord>)

using StorageFiles::native;
using StorageFiles::readBack;
using StorageFiles::writeFile;

namespace {

// The string fields in the order of their slots.
constexpr std::string TAlarmRecord::*Fields[] = {&TAlarmRecord::Time, &TAlarmRecord::Date,
                                                 &TAlarmRecord::Text, &TAlarmRecord::Execute,
                                                 &TAlarmRecord::Rule};

TAlarmRecord alarm(int number, bool inUse = true)
{
    const std::string n = std::to_string(number);
    return {"07:" + std::string(n.size() < 2 ? "0" : "") + n,
            "14.12.2008",
            "Message " + n + "\r\nsecond line",
            "/usr/bin/true " + n,
            "-",
            inUse};
}

std::vector<TAlarmRecord> alarms(int count)
{
    std::vector<TAlarmRecord> records;
    for (int i = 0; i < count; ++i)
        records.push_back(alarm(i, i % 2 == 0));
    return records;
}

QByteArray encoded(const std::vector<TAlarmRecord> &records)
{
    QByteArray bytes;
    for (const TAlarmRecord &record : records)
        bytes += QByteArray::fromStdString(TAlarmListFile::EncodeRecord(record));
    return bytes;
}

QByteArray randomBytes(int count, quint32 seed)
{
    QRandomGenerator generator(seed);
    QByteArray bytes(count, '\0');
    for (char &byte : bytes)
        byte = static_cast<char>(generator.bounded(256));
    return bytes;
}

QByteArray slot(const QByteArray &record, int index)
{
    const int offset = index * int(TAlarmListFile::SlotSize);
    return record.mid(offset + 1, static_cast<unsigned char>(record[offset]));
}

} // namespace

class tst_AlarmListFile : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void encodeRecordLayout();
    void encodeStoredStrings_data();
    void encodeStoredStrings();
    void decodeInUse_data();
    void decodeInUse();
    void decodeAnyBytes_data();
    void decodeAnyBytes();
    void cyrillicRoundTrip();

    void load_data();
    void load();

    void saveWritesWholeRecords_data();
    void saveWritesWholeRecords();
    void saveRoundTrip();
    void saveKeepsReadOnlyList();
    void saveKeepsListOfUnwritableFolder();
    void saveCutShortKeepsOldList();
    void saveWithFailedRenameKeepsOldEntry();
    void saveReplacesLeftoverTemporary();
    void saveWritesThroughLink();
    void saveCreatesPrivateFolder();

    void defaultPath_data();
    void defaultPath();
    void defaultPathPrefersPortableList();

private:
    QString listPath() const { return m_dir->filePath("alarm.lst"); }

    std::unique_ptr<QTemporaryDir> m_dir;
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
    m_qfsFile.SetSystemEvent(nullptr);
    m_qfsFile.CloseFile();
    m_dir.reset();
}

void tst_AlarmListFile::encodeRecordLayout()
{
    const TAlarmRecord record{"07:30", "14.12.2008", "Wake up", "/bin/x", "-", true};
    const QByteArray bytes = QByteArray::fromStdString(TAlarmListFile::EncodeRecord(record));

    QCOMPARE(bytes.size(), TAlarmListFile::RecordSize);
    QCOMPARE(bytes.mid(0, 6), QByteArray("\x05"
                                         "07:30"));
    QCOMPARE(bytes.mid(256, 11), QByteArray("\x0a"
                                            "14.12.2008"));
    QCOMPARE(bytes.mid(512, 8), QByteArray("\x07"
                                           "Wake up"));
    QCOMPARE(bytes.mid(768, 7), QByteArray("\x06"
                                           "/bin/x"));
    QCOMPARE(bytes.mid(1024, 2), QByteArray("\x01-"));
    QCOMPARE(bytes[1280], '\x01');
    QCOMPARE(bytes.mid(6, 250), QByteArray(250, '\0'));

    QCOMPARE(TAlarmListFile::EncodeRecord({})[1280], '\0');
}

void tst_AlarmListFile::encodeStoredStrings_data()
{
    QTest::addColumn<int>("slotIndex");
    QTest::addColumn<QByteArray>("value");
    QTest::addColumn<QByteArray>("stored");

    QTest::newRow("Text of 300 cut to 255") << 2 << QByteArray(300, 'x') << QByteArray(255, 'x');
    QTest::newRow("Execute of 512 cut to 255") << 3 << QByteArray(512, 'p') << QByteArray(255, 'p');
    QTest::newRow("Time of 255 whole") << 0 << QByteArray(255, 't') << QByteArray(255, 't');
    QTest::newRow("Date empty") << 1 << QByteArray() << QByteArray();
    QTest::newRow("LF stored as CR LF") << 2 << QByteArray("a\nb\n") << QByteArray("a\r\nb\r\n");
    QTest::newRow("CR LF kept") << 2 << QByteArray("a\r\nb") << QByteArray("a\r\nb");
    QTest::newRow("leading LF") << 2 << QByteArray("\nz") << QByteArray("\r\nz");
    // 100 lines of "ab" are 400 characters once their breaks are CR LF.
    QTest::newRow("line breaks count two")
        << 2 << QByteArray("ab\n").repeated(100) << QByteArray("ab\r\n").repeated(100).left(255);
    QTest::newRow("LF elsewhere kept") << 3 << QByteArray("a\nb") << QByteArray("a\nb");
    QTest::newRow("zero bytes kept") << 4 << QByteArray("a\0b", 3) << QByteArray("a\0b", 3);
}

void tst_AlarmListFile::encodeStoredStrings()
{
    QFETCH(int, slotIndex);
    QFETCH(QByteArray, value);
    QFETCH(QByteArray, stored);
    TAlarmRecord record = alarm(1);
    record.*Fields[slotIndex] = value.toStdString();

    const QByteArray bytes = QByteArray::fromStdString(TAlarmListFile::EncodeRecord(record));
    QCOMPARE(bytes.size(), TAlarmListFile::RecordSize);
    QCOMPARE(static_cast<unsigned char>(bytes[slotIndex * 256]), stored.size());
    QCOMPARE(slot(bytes, slotIndex), stored);
    QCOMPARE(QByteArray::fromStdString(*TAlarmListFile::DecodeRecord(bytes.toStdString()).*Fields[slotIndex]),
             stored);
}

void tst_AlarmListFile::decodeInUse_data()
{
    QTest::addColumn<char>("byte");
    QTest::addColumn<bool>("inUse");
    QTest::newRow("0") << '\0' << false;
    QTest::newRow("1") << '\x01' << true;
    QTest::newRow("7") << '\x07' << true;
    QTest::newRow("255") << '\xff' << true;
}

void tst_AlarmListFile::decodeInUse()
{
    QFETCH(char, byte);
    QFETCH(bool, inUse);
    std::string bytes = TAlarmListFile::EncodeRecord(alarm(1));
    bytes[1280] = byte;
    QCOMPARE(TAlarmListFile::DecodeRecord(bytes)->InUse, inUse);
}

void tst_AlarmListFile::decodeAnyBytes_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("decoded");
    QTest::newRow("nothing") << QByteArray() << false;
    QTest::newRow("one byte short") << randomBytes(1280, 1) << false;
    QTest::newRow("one byte long") << randomBytes(1282, 2) << false;
    QTest::newRow("all 0xff") << QByteArray(1281, '\xff') << true;
    for (quint32 seed = 10; seed < 20; ++seed)
        QTest::addRow("random %u", seed) << randomBytes(1281, seed) << true;
}

// Every length byte up to 255 fits its slot, so any record decodes to the characters it names.
void tst_AlarmListFile::decodeAnyBytes()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, decoded);

    const std::optional<TAlarmRecord> record = TAlarmListFile::DecodeRecord(bytes.toStdString());
    QCOMPARE(record.has_value(), decoded);
    if (!decoded)
        return;
    for (int i = 0; i < 5; ++i)
        QCOMPARE(QByteArray::fromStdString(*record.*Fields[i]), slot(bytes, i));
    QCOMPARE(record->InUse, bytes[1280] != '\0');
}

void tst_AlarmListFile::cyrillicRoundTrip()
{
    const std::optional<std::string> text = TCp1251::FromUnicode(QStringLiteral("Подъём!\r\nЁжик"));
    QVERIFY(text);
    const TAlarmRecord record{"06:00", "01.01.2009", *text, "", "-", true};

    QVERIFY(m_file.Save(native(listPath()), {record}));
    const QByteArray bytes = readBack(listPath());
    QCOMPARE(slot(bytes, 2), QByteArray("\xcf\xee\xe4\xfa\xb8\xec!\r\n\xa8\xe6\xe8\xea"));

    const std::vector<TAlarmRecord> loaded = m_file.Load(native(listPath()));
    QCOMPARE(loaded.size(), 1u);
    QCOMPARE(loaded[0], record);
    QCOMPARE(TCp1251::ToUnicode(loaded[0].Text), QStringLiteral("Подъём!\r\nЁжик"));
}

void tst_AlarmListFile::load_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<bool>("present");
    QTest::addColumn<std::vector<TAlarmRecord>>("expected");

    const QByteArray random = randomBytes(3 * 1281 + 17, 99);
    std::vector<TAlarmRecord> randomRecords;
    for (int i = 0; i < 3; ++i)
        randomRecords.push_back(*TAlarmListFile::DecodeRecord(random.mid(i * 1281, 1281).toStdString()));
    QByteArray inUseSeven = encoded({alarm(5, false)});
    inUseSeven[1280] = 7;

    QTest::newRow("no file") << QByteArray() << false << std::vector<TAlarmRecord>{};
    QTest::newRow("empty file") << QByteArray() << true << std::vector<TAlarmRecord>{};
    QTest::newRow("3 records") << encoded(alarms(3)) << true << alarms(3);
    QTest::newRow("12 records") << encoded(alarms(12)) << true << alarms(12);
    QTest::newRow("trailing partial record")
        << encoded(alarms(2)) + QByteArray(700, 'z') << true << alarms(2);
    QTest::newRow("partial record only") << QByteArray(1280, 'z') << true << std::vector<TAlarmRecord>{};
    QTest::newRow("random bytes") << random << true << randomRecords;
    QTest::newRow("InUse 7") << inUseSeven << true << std::vector<TAlarmRecord>{alarm(5, true)};
}

void tst_AlarmListFile::load()
{
    QFETCH(QByteArray, content);
    QFETCH(bool, present);
    QFETCH(std::vector<TAlarmRecord>, expected);
    if (present)
        writeFile(listPath(), content);

    QCOMPARE(m_file.Load(native(listPath())), expected);
    QCOMPARE(m_qfsFile.FileHandle(), 0);
}

void tst_AlarmListFile::saveWritesWholeRecords_data()
{
    QTest::addColumn<std::vector<TAlarmRecord>>("records");
    QTest::addColumn<int>("size");
    QTest::newRow("empty list") << std::vector<TAlarmRecord>{} << 0;
    QTest::newRow("two alarms") << alarms(2) << 2562;
    QTest::newRow("twelve alarms") << alarms(12) << 12 * 1281;
}

void tst_AlarmListFile::saveWritesWholeRecords()
{
    QFETCH(std::vector<TAlarmRecord>, records);
    QFETCH(int, size);
    writeFile(listPath(), encoded(alarms(5)));

    QVERIFY(m_file.Save(native(listPath()), records));
    const QByteArray bytes = readBack(listPath());
    QCOMPARE(bytes.size(), size);
    QCOMPARE(bytes, encoded(records));
    QVERIFY(!QFile::exists(listPath() + ".tmp"));
    QCOMPARE(m_qfsFile.FileHandle(), 0);
}

void tst_AlarmListFile::saveRoundTrip()
{
    std::vector<TAlarmRecord> records = alarms(4);
    records[1].Text = std::string(255, 'm');
    records[2].Execute.clear();
    QVERIFY(m_file.Save(native(listPath()), records));
    QCOMPARE(m_file.Load(native(listPath())), records);
}

void tst_AlarmListFile::saveKeepsReadOnlyList()
{
    const QByteArray old = encoded(alarms(3));
    writeFile(listPath(), old);
    QFile::setPermissions(listPath(), QFileDevice::ReadOwner | QFileDevice::ReadGroup);

    QVERIFY(!m_file.Save(native(listPath()), alarms(1)));
    QCOMPARE(readBack(listPath()), old);
    QCOMPARE(QDir(m_dir->path()).entryList(QDir::Files | QDir::Hidden), QStringList{"alarm.lst"});
    QCOMPARE(m_file.Load(native(listPath())), alarms(3));
}

void tst_AlarmListFile::saveKeepsListOfUnwritableFolder()
{
    const QByteArray old = encoded(alarms(3));
    writeFile(listPath(), old);
    QFile::setPermissions(m_dir->path(), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    const bool folderWritable = ::access(QFile::encodeName(m_dir->path()).constData(), W_OK) == 0;
    if (!folderWritable) {
        QVERIFY(!m_file.Save(native(listPath()), alarms(1)));
        QCOMPARE(readBack(listPath()), old);
    }
    QFile::setPermissions(m_dir->path(),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    if (folderWritable)
        QSKIP("the superuser may write to any folder");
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
            written = written || eCode == 3011;
            if (written && eCode == 3002)
                throw std::runtime_error("power lost");
        });

    QVERIFY_THROWS_EXCEPTION(std::runtime_error, m_file.Save(native(listPath()), alarms(1)));
    QCOMPARE(readBack(listPath()), old);
    QCOMPARE(readBack(listPath() + ".tmp"), encoded(alarms(1)));
}

void tst_AlarmListFile::saveWithFailedRenameKeepsOldEntry()
{
    QVERIFY(QDir(m_dir->path()).mkpath("alarm.lst/inner"));

    QVERIFY(!m_file.Save(native(listPath()), alarms(2)));
    QVERIFY(QFileInfo(listPath() + "/inner").isDir());
    QVERIFY(!QFile::exists(listPath() + ".tmp"));
    QCOMPARE(m_file.Load(native(listPath())), std::vector<TAlarmRecord>{});
}

void tst_AlarmListFile::saveReplacesLeftoverTemporary()
{
    writeFile(listPath() + ".tmp", randomBytes(5000, 3));

    QVERIFY(m_file.Save(native(listPath()), alarms(2)));
    QCOMPARE(readBack(listPath()), encoded(alarms(2)));
    QVERIFY(!QFile::exists(listPath() + ".tmp"));
}

void tst_AlarmListFile::saveWritesThroughLink()
{
    QVERIFY(QDir(m_dir->path()).mkdir("real"));
    const QString target = m_dir->filePath("real/list.dat");
    writeFile(target, encoded(alarms(3)));
    QVERIFY(QFile::link("real/list.dat", listPath()));

    QVERIFY(m_file.Save(native(listPath()), alarms(2)));
    QVERIFY(QFileInfo(listPath()).isSymLink());
    QCOMPARE(readBack(target), encoded(alarms(2)));
    QCOMPARE(m_file.Load(native(listPath())), alarms(2));
}

void tst_AlarmListFile::saveCreatesPrivateFolder()
{
    const QString path = m_dir->filePath("data/VeskClock/alarm.lst");

    QVERIFY(m_file.Save(native(path), alarms(1)));
    QCOMPARE(readBack(path), encoded(alarms(1)));
    const QFileDevice::Permissions others =
        QFileDevice::ReadGroup | QFileDevice::ReadOther | QFileDevice::WriteGroup | QFileDevice::WriteOther;
    QCOMPARE(QFileInfo(m_dir->filePath("data/VeskClock")).permissions() & others, QFileDevice::Permissions());
}

void tst_AlarmListFile::defaultPath_data()
{
    QTest::addColumn<QByteArray>("xdgDataHome");
    QTest::addColumn<QString>("expected");
    QTest::newRow("XDG_DATA_HOME set") << QByteArray("/srv/data") << "/srv/data/VeskClock/alarm.lst";
    QTest::newRow("XDG_DATA_HOME unset") << QByteArray() << "/home/tester/.local/share/VeskClock/alarm.lst";
    QTest::newRow("XDG_DATA_HOME relative")
        << QByteArray("data") << "/home/tester/.local/share/VeskClock/alarm.lst";
}

void tst_AlarmListFile::defaultPath()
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

    const std::string path = TAlarmListFile::DefaultPath();
    qputenv("HOME", oldHome);
    qputenv("XDG_DATA_HOME", oldDataHome);
    QCOMPARE(QString::fromStdString(path), expected);
}

void tst_AlarmListFile::defaultPathPrefersPortableList()
{
    const QString portable = QString::fromStdString(TApplication::ExeFolder()) + "alarm.lst";
    QVERIFY2(!QFile::exists(portable), "a list stands beside the test already");
    if (!QFile(portable).open(QIODevice::WriteOnly))
        QSKIP("the test's own folder cannot be written to");
    const std::string path = TAlarmListFile::DefaultPath();
    QFile::remove(portable);
    QCOMPARE(QString::fromStdString(path), portable);
}

QTEST_GUILESS_MAIN(tst_AlarmListFile)
#include "tst_alarmlistfile.moc"
