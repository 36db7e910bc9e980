/*
 * Runs the file component against real files in a temporary folder and compares return values,
 * event reports, component state and disk content. Most cases are table rows: a fixture is put on
 * disk, preparing steps written as short text commands bring the component into position, and one
 * further step is judged. Reports are recorded through the component's event handler, which is
 * attached after the preparation so that the judged step stands alone. The remaining tests cover
 * what a row cannot express: two components on one file, process-wide descriptors, offsets past 32
 * bits, destruction, and a handler that changes itself.
 */
#include "Qfs_File.h"
#include "StorageFiles.h"

#include <QTemporaryDir>
#include <QtTest>

#include <cerrno>
#include <climits>
#include <fcntl.h>
#include <memory>
#include <unistd.h>

using namespace StorageFiles;

namespace {

// Each byte equals its own offset, so expected results can be read off directly: five bytes asked
// for at offset 8 give "89" and a new position of 10.
const QByteArray Digits = "0123456789";

// The file a row starts from.
enum class Fixture
{
    Missing,
    Digits,
    // The rows on this fixture rely on permission bits being enforced, which needs a run without
    // root rights.
    ReadOnlyDigits,
    Folder,
    // The parent folder does not exist either, so creating the file fails as well as opening it.
    InMissingFolder,
    // Longer than the system takes (PATH_MAX): nothing can be made there.
    BeyondSystemLimit,
    // Far longer than the 260 bytes some systems' path buffers hold, well within this system's.
    LongName
};

} // namespace

// Lets the enum travel through QVariant, which the test table's columns are built on. The macro
// specialises a Qt template and so has to stand outside the unnamed namespace.
Q_DECLARE_METATYPE(Fixture)

// Drives one component through a row's steps on a real file and compares the result, the reports,
// the component's state and what is on the disk.
class tst_Qfs_File : public QObject
{
    Q_OBJECT

private slots:
    void init();
    // Qt Test pairs a slot ending in _data with the slot of the same name without it and runs that
    // one once per row.
    void operations_data();
    void operations();
    void failureKeepsItsReason_data();
    void failureKeepsItsReason();
    void newComponentIsClosedAndPlain();
    void openFallsBackToReading();
    void sharing_data();
    void sharing();
    void positionPastFourGiB();
    void openFileIsNeverHandleZero();
    void handleIsClosedOnExec();
    void destructorReleasesOpenFile();
    void handlerMayReplaceItself();

private:
    QString prepareFixture(Fixture fixture);
    qint64 runStep(TQfs_File &file, const QString &step);
    void recordReports(TQfs_File &file);

    // Owns the folder of the current row; replacing it deletes the previous folder with its
    // content.
    std::unique_ptr<QTemporaryDir> m_folder;
    // Reports in order of arrival, each as type letter, code and parameter text, for example "I
    // 3010 4".
    QStringList m_reports;
    // What the last read step delivered; stays empty in rows that read nothing.
    QByteArray m_bytesRead;
};

// Qt Test calls this before each test function and again before each data row, so no row sees
// files, reports or bytes left by another.
void tst_Qfs_File::init()
{
    m_folder = std::make_unique<QTemporaryDir>();
    QVERIFY(m_folder->isValid());
    m_reports.clear();
    m_bytesRead.clear();
}

// Puts the wanted state on disk and returns the path to give to the component. It relies on the
// fresh folder from init: the plain cases share one file name, and Missing is true only because
// nothing has been written there yet.
QString tst_Qfs_File::prepareFixture(Fixture fixture)
{
    const QString path = m_folder->filePath("alarm.lst");
    switch (fixture) {
    case Fixture::Missing:
        return path;
    case Fixture::Digits:
        writeFile(path, Digits);
        return path;
    case Fixture::ReadOnlyDigits:
        writeFile(path, Digits, true);
        return path;
    case Fixture::Folder:
        // Makes a folder under the very name the component will treat as a file.
        QDir().mkpath(path);
        return path;
    case Fixture::InMissingFolder:
        // Only the path is built; the folder "gone" is left out on purpose, which leads to ENOENT.
        return m_folder->filePath("gone/alarm.lst");
    case Fixture::BeyondSystemLimit:
        // Nothing is written here, so reading the path back gives "<missing>" whether or not the
        // component tried to create it.
        return pathOfLength(m_folder->path(), PATH_MAX + 100);
    case Fixture::LongName: {
        const QString longPath = pathOfLength(m_folder->path(), 1000);
        writeFile(longPath, Digits);
        return longPath;
    }
    }
    // Each enumerator returns inside the switch. Leaving out a default case lets the compiler warn
    // when a new fixture is added without being handled.
    return path;
}

// Steps: new, open, close, size, pos, push, pop, seek:<origin>:<offset>, read:<count>,
// write:<text> (an empty text cuts the file), forget (FileName moves to a missing file).
qint64 tst_Qfs_File::runStep(TQfs_File &file, const QString &step)
{
    // The colon separates the arguments, so text to write cannot contain one, nor a semicolon,
    // which separates steps. "write:" still splits into two parts, the second empty, which is how
    // a cut is asked for.
    const QStringList parts = step.split(':');
    const QString name = parts.at(0);
    if (name == "new")
        return file.NewFile();
    if (name == "open")
        return file.OpenFile();
    if (name == "close")
        return file.CloseFile();
    if (name == "size")
        return file.FileSize();
    if (name == "pos")
        return file.FilePosition();
    if (name == "push")
        return file.PushPosition();
    if (name == "pop")
        return file.PopPosition();
    // The origin is passed on unchecked, so a row can hand over an unknown one such as 3.
    if (name == "seek")
        return file.SeekFile(parts.at(1).toUShort(), parts.at(2).toLongLong());
    if (name == "read") {
        const int count = parts.at(1).toInt();
        // A negative count must reach the component unchanged, but a buffer cannot have a negative
        // size; "read:-1" therefore passes -1 along with an empty buffer.
        QByteArray buffer(qMax(count, 0), '\0');
        const qint32 read = file.ReadData(buffer.data(), count);
        // Keeps only the bytes delivered: a read of 5 that returns 2 leaves two bytes, and a
        // failed read returning -1 leaves none instead of the zero filling.
        m_bytesRead = buffer.left(qMax(read, 0));
        return read;
    }
    if (name == "write") {
        // Latin-1 gives one byte per character, so the length of the text in a row is the byte
        // count expected in the report.
        const QByteArray text = parts.at(1).toLatin1();
        return file.WriteData(text.constData(), static_cast<std::int32_t>(text.size()));
    }
    if (name == "forget") {
        // Changes the name while the file stays open, so a following open fails on the new name
        // and shows what happens to the handle already held.
        file.SetFileName(file.FileName() + ".gone");
        return 0;
    }
    // Ends the whole run, so a misspelt step in a table cannot pass as a step that did nothing.
    qFatal("unknown step %s", qPrintable(step));
}

// Installs a handler that turns each report into one line of m_reports. The handler refers to this
// object and to the component, so both must outlive its use.
void tst_Qfs_File::recordReports(TQfs_File &file)
{
    file.SetSystemEvent([this, &file](TQfs_Base *sender, TEventSender eSender, TEventType eType,
                                      std::uint16_t eCode, const std::string &eParams) {
        // A failed comparison returns from the handler only, not from the test: the test is marked
        // as failed and this report is not recorded.
        QCOMPARE(sender, &file);
        QCOMPARE(eSender, esFile);
        // Any type other than etError is written as "I". The parameter text is filled in last, so
        // a percent sign inside a path is not taken for another placeholder.
        m_reports << QString("%1 %2 %3")
                         .arg(eType == etError ? "E" : "I")
                         .arg(eCode)
                         .arg(QString::fromStdString(eParams));
    });
}

// Each row gives its values in the order of the columns below, and operations fetches them by
// these names and types; a changed column has to be changed in both places and in each row. The
// text "%f" in a report stands for the row's path, which is not known until the fixture has been
// made.
void tst_Qfs_File::operations_data()
{
    QTest::addColumn<Fixture>("fixture");
    QTest::addColumn<QStringList>("settings");
    QTest::addColumn<QString>("prepare");
    QTest::addColumn<QString>("operation");
    QTest::addColumn<qint64>("result");
    QTest::addColumn<QStringList>("reports");
    QTest::addColumn<int>("handle"); // 1 stands for any open handle
    QTest::addColumn<bool>("readOnly");
    QTest::addColumn<qint64>("position");
    QTest::addColumn<QByteArray>("bytesRead");
    QTest::addColumn<QByteArray>("disk");

    const QStringList none;
    // Expected when the size is asked at position 3. Code 3005 carries a seek's origin and 3006
    // its offset: two position queries (origin 1, offset 0), then the size 10 under 3007, then the
    // seek back to 3 from the start.
    const QStringList sizeAt3 = {"I 3005 1",  "I 3006 0", "I 3005 1", "I 3006 0",
                                 "I 3007 10", "I 3005 0", "I 3006 3"};
    // The same sequence with nothing open: the position is -1, so the size is -1 and the seek back
    // asks for -1.
    const QStringList sizeClosed = {"I 3005 1",  "I 3006 0", "I 3005 1", "I 3006 0",
                                    "I 3007 -1", "I 3005 0", "I 3006 -1"};
    // A successful open reports twice. A missing file stops at 3008 with an error, while a folder
    // passes 3008 and fails at 3009.
    const QStringList openReports = {"I 3008 %f", "I 3009 %f"};

    // clang-format off
    QTest::newRow("new creates a missing file")
        << Fixture::Missing << none << "" << "new" << 0LL << QStringList{"I 3001 %f"} << 1 << false << 0LL << QByteArray() << QByteArray("");
    QTest::newRow("new with overwrite replaces a file")
        << Fixture::Digits << QStringList{"overwrite"} << "" << "new" << 0LL << QStringList{"I 3001 %f"} << 1 << false << 0LL << QByteArray() << QByteArray("");
    // Same outcome as with overwrite: the ten bytes are gone and the file is empty.
    QTest::newRow("new without overwrite empties a file")
        << Fixture::Digits << none << "" << "new" << 0LL << QStringList{"I 3001 %f"} << 1 << false << 0LL << QByteArray() << QByteArray("");
    // The file is still there, empty and under its given name, after the component has been
    // closed.
    QTest::newRow("new with temporary and hidden")
        << Fixture::Missing << QStringList{"temporary", "hidden"} << "" << "new" << 0LL << QStringList{"I 3001 %f"} << 1 << false << 0LL << QByteArray() << QByteArray("");
    // A failed create leaves the handle at -1, which differs from the 0 of a closed component, and
    // the old content is untouched.
    QTest::newRow("new keeps a read-only file")
        << Fixture::ReadOnlyDigits << QStringList{"overwrite"} << "" << "new" << -1LL << QStringList{"E 3001 %f"} << -1 << false << -1LL << QByteArray() << Digits;
    QTest::newRow("new in a missing folder")
        << Fixture::InMissingFolder << none << "" << "new" << -1LL << QStringList{"E 3001 %f"} << -1 << false << -1LL << QByteArray() << QByteArray("<missing>");
    QTest::newRow("new on a folder")
        << Fixture::Folder << QStringList{"overwrite"} << "" << "new" << -1LL << QStringList{"E 3001 %f"} << -1 << false << -1LL << QByteArray() << QByteArray("<folder>");
    QTest::newRow("new beyond the system's path limit")
        << Fixture::BeyondSystemLimit << QStringList{"overwrite"} << "" << "new" << -1LL << QStringList{"E 3001 %f"} << -1 << false << -1LL << QByteArray() << QByteArray("<missing>");
    QTest::newRow("new takes a long name")
        << Fixture::LongName << QStringList{"overwrite"} << "" << "new" << 0LL << QStringList{"I 3001 %f"} << 1 << false << 0LL << QByteArray() << QByteArray("");
    // The component must let go of its own exclusive hold first, or it would refuse itself. The
    // "abc" written before is gone afterwards.
    QTest::newRow("new again closes the first handle")
        << Fixture::Digits << QStringList{"exclusive"} << "new;write:abc" << "new" << 0LL << QStringList{"I 3001 %f"} << 1 << false << 0LL << QByteArray() << QByteArray("");

    // Failing at 3008 leaves the handle as it was, here 0 because nothing had been opened.
    QTest::newRow("open a missing file")
        << Fixture::Missing << none << "" << "open" << -1LL << QStringList{"E 3008 %f"} << 0 << false << -1LL << QByteArray() << QByteArray("<missing>");
    // The failed open costs nothing: the earlier handle remains usable at position 4, and only the
    // report shows the changed name.
    QTest::newRow("open a missing file keeps the open one")
        << Fixture::Digits << none << "open;seek:0:4;forget" << "open" << -1LL << QStringList{"E 3008 %f.gone"} << 1 << false << 4LL << QByteArray() << Digits;
    QTest::newRow("open an existing file")
        << Fixture::Digits << none << "" << "open" << 0LL << openReports << 1 << false << 0LL << QByteArray() << Digits;
    // The row does not set read-only; the component turns it on itself when it can open the file
    // for reading only.
    QTest::newRow("open a read-only file for reading")
        << Fixture::ReadOnlyDigits << none << "" << "open" << 0LL << openReports << 1 << true << 0LL << QByteArray() << Digits;
    QTest::newRow("open exclusive again closes the first handle")
        << Fixture::Digits << QStringList{"exclusive"} << "open" << "open" << 0LL << openReports << 1 << false << 0LL << QByteArray() << Digits;
    // Failing at 3009 sets the handle to -1, unlike a failure at 3008, which leaves it alone.
    QTest::newRow("open a folder")
        << Fixture::Folder << none << "" << "open" << -1LL << QStringList{"I 3008 %f", "E 3009 %f"} << -1 << false << -1LL << QByteArray() << QByteArray("<folder>");
    QTest::newRow("open beyond the system's path limit")
        << Fixture::BeyondSystemLimit << none << "" << "open" << -1LL << QStringList{"E 3008 %f"} << 0 << false << -1LL << QByteArray() << QByteArray("<missing>");
    QTest::newRow("open takes a long name")
        << Fixture::LongName << none << "" << "open" << 0LL << openReports << 1 << false << 0LL << QByteArray() << Digits;

    QTest::newRow("close an open file")
        << Fixture::Digits << none << "open" << "close" << 0LL << QStringList{"I 3002 %f"} << 0 << false << -1LL << QByteArray() << Digits;
    // Closing with nothing open succeeds and is reported like any other close.
    QTest::newRow("close a closed component")
        << Fixture::Missing << none << "" << "close" << 0LL << QStringList{"I 3002 %f"} << 0 << false << -1LL << QByteArray() << QByteArray("<missing>");
    // Close also brings the handle from -1 back to 0.
    QTest::newRow("close after a failed open")
        << Fixture::Folder << none << "open" << "close" << 0LL << QStringList{"I 3002 %f"} << 0 << false << -1LL << QByteArray() << QByteArray("<folder>");

    QTest::newRow("seek from the start")
        << Fixture::Digits << none << "open" << "seek:0:4" << 4LL << QStringList{"I 3005 0", "I 3006 4"} << 1 << false << 4LL << QByteArray() << Digits;
    // The offset counts from the current position: 4 + 3 = 7.
    QTest::newRow("seek from the current position")
        << Fixture::Digits << none << "open;seek:0:4" << "seek:1:3" << 7LL << QStringList{"I 3005 1", "I 3006 3"} << 1 << false << 7LL << QByteArray() << Digits;
    // The offset counts from the end: 10 - 2 = 8.
    QTest::newRow("seek from the end")
        << Fixture::Digits << none << "open" << "seek:2:-2" << 8LL << QStringList{"I 3005 2", "I 3006 -2"} << 1 << false << 8LL << QByteArray() << Digits;
    // The reports describe the request and stay of type "I" although the seek fails; the position
    // remains 4.
    QTest::newRow("seek before the start fails")
        << Fixture::Digits << none << "open;seek:0:4" << "seek:0:-1" << -1LL << QStringList{"I 3005 0", "I 3006 -1"} << 1 << false << 4LL << QByteArray() << Digits;
    QTest::newRow("seek with an unknown origin fails")
        << Fixture::Digits << none << "open;seek:0:4" << "seek:3:0" << -1LL << QStringList{"I 3005 3", "I 3006 0"} << 1 << false << 4LL << QByteArray() << Digits;
    QTest::newRow("seek on a closed component")
        << Fixture::Missing << none << "" << "seek:0:0" << -1LL << QStringList{"I 3005 0", "I 3006 0"} << 0 << false << -1LL << QByteArray() << QByteArray("<missing>");

    // Asking for the position is reported as a seek by 0 from the current position, so it produces
    // the same two codes.
    QTest::newRow("position")
        << Fixture::Digits << none << "open;seek:0:6" << "pos" << 6LL << QStringList{"I 3005 1", "I 3006 0"} << 1 << false << 6LL << QByteArray() << Digits;
    QTest::newRow("position on a closed component")
        << Fixture::Missing << none << "" << "pos" << -1LL << QStringList{"I 3005 1", "I 3006 0"} << 0 << false << -1LL << QByteArray() << QByteArray("<missing>");
    QTest::newRow("size keeps the position")
        << Fixture::Digits << none << "open;seek:0:3" << "size" << 10LL << sizeAt3 << 1 << false << 3LL << QByteArray() << Digits;
    QTest::newRow("size on a closed component equals its position")
        << Fixture::Missing << none << "" << "size" << -1LL << sizeClosed << 0 << false << -1LL << QByteArray() << QByteArray("<missing>");

    QTest::newRow("push returns the position")
        << Fixture::Digits << none << "open;seek:0:5" << "push" << 5LL << QStringList{"I 3005 1", "I 3006 0", "I 3005 1", "I 3006 0"} << 1 << false << 5LL << QByteArray() << Digits;
    // Positions come back last in, first out: 2 and 7 are pushed, the preparing pop takes 7, and
    // the judged pop returns to 2.
    QTest::newRow("pop restores the last pushed")
        << Fixture::Digits << none << "open;seek:0:2;push;seek:0:7;push;seek:0:9;pop" << "pop" << 2LL << QStringList{"I 3005 0", "I 3006 2"} << 1 << false << 2LL << QByteArray() << Digits;
    // With nothing pushed there is no seek, hence no report.
    QTest::newRow("pop with nothing pushed stays")
        << Fixture::Digits << none << "open;seek:0:4" << "pop" << -1LL << none << 1 << false << 4LL << QByteArray() << Digits;

    QTest::newRow("read from the start")
        << Fixture::Digits << none << "open" << "read:4" << 4LL << QStringList{"I 3010 4"} << 1 << false << 4LL << QByteArray("0123") << Digits;
    // The report carries the 5 bytes asked for, the result the 2 that were left.
    QTest::newRow("read across the end")
        << Fixture::Digits << none << "open;seek:0:8" << "read:5" << 2LL << QStringList{"I 3010 5"} << 1 << false << 10LL << QByteArray("89") << Digits;
    // The end of the file gives 0, which keeps it apart from the -1 of a failure.
    QTest::newRow("read at the end")
        << Fixture::Digits << none << "open;seek:2:0" << "read:3" << 0LL << QStringList{"I 3010 3"} << 1 << false << 10LL << QByteArray() << Digits;
    QTest::newRow("read a negative count fails")
        << Fixture::Digits << none << "open" << "read:-1" << -1LL << QStringList{"I 3010 -1"} << 1 << false << 0LL << QByteArray() << Digits;
    // Without a usable handle the report is of type "E"; a bad count on an open file, as in the
    // row above, is reported as "I".
    QTest::newRow("read on a closed component")
        << Fixture::Missing << none << "" << "read:5" << -1LL << QStringList{"E 3010 5"} << 0 << false << -1LL << QByteArray() << QByteArray("<missing>");
    QTest::newRow("read after a failed open")
        << Fixture::Folder << none << "open" << "read:5" << -1LL << QStringList{"E 3010 5"} << -1 << false << -1LL << QByteArray() << QByteArray("<folder>");

    // Three bytes replace offsets 2 to 4 and the rest stays, leaving the position at 2 + 3 = 5.
    QTest::newRow("write over the content")
        << Fixture::Digits << none << "open;seek:0:2" << "write:abc" << 3LL << QStringList{"I 3011 3"} << 1 << false << 5LL << QByteArray() << QByteArray("01abc56789");
    // The seek goes to 10 + 2 = 12, so offsets 10 and 11 read as zeros and the byte written at 12
    // moves the position to 13.
    QTest::newRow("write past the end leaves zeros")
        << Fixture::Digits << none << "open;seek:2:2" << "write:x" << 1LL << QStringList{"I 3011 1"} << 1 << false << 13LL << QByteArray() << Digits + QByteArray(2, '\0') + "x";
    // Writing zero bytes is the way to shorten a file: at position 4 only "0123" remains.
    QTest::newRow("write nothing cuts at the position")
        << Fixture::Digits << none << "open;seek:0:4" << "write:" << 0LL << QStringList{"I 3011 0"} << 1 << false << 4LL << QByteArray() << QByteArray("0123");
    QTest::newRow("write to a read-only file fails")
        << Fixture::ReadOnlyDigits << none << "open" << "write:abc" << -1LL << QStringList{"I 3011 3"} << 1 << true << 0LL << QByteArray() << Digits;
    // A cut has to obey read-only just as a write of bytes does.
    QTest::newRow("cutting a read-only file fails")
        << Fixture::ReadOnlyDigits << none << "open;seek:0:4" << "write:" << -1LL << QStringList{"I 3011 0"} << 1 << true << 4LL << QByteArray() << Digits;
    // Here the file itself is writable; the component's own setting is what makes the write fail.
    QTest::newRow("write when opened read-only by choice fails")
        << Fixture::Digits << QStringList{"readonly"} << "open" << "write:abc" << -1LL << QStringList{"I 3011 3"} << 1 << true << 0LL << QByteArray() << Digits;
    QTest::newRow("write on a closed component")
        << Fixture::Missing << none << "" << "write:abc" << -1LL << QStringList{"E 3011 3"} << 0 << false << -1LL << QByteArray() << QByteArray("<missing>");
    // clang-format on
}

// Takes one row through fixture, settings, preparation and judged step, then checks the state in
// an order that matters: the handle and position are read before the close resets them, and the
// disk after it.
void tst_Qfs_File::operations()
{
    QFETCH(Fixture, fixture);
    QFETCH(QStringList, settings);
    QFETCH(QString, prepare);
    QFETCH(QString, operation);
    QFETCH(qint64, result);
    QFETCH(QStringList, reports);
    QFETCH(int, handle);
    QFETCH(bool, readOnly);
    QFETCH(qint64, position);
    QFETCH(QByteArray, bytesRead);
    QFETCH(QByteArray, disk);

    const QString path = prepareFixture(fixture);
    TQfs_File file;
    file.SetFileName(native(path));
    file.SetOverwrite(settings.contains("overwrite"));
    file.SetExclusive(settings.contains("exclusive"));
    file.SetReadOnly(settings.contains("readonly"));
    file.SetTemporary(settings.contains("temporary"));
    file.SetHidden(settings.contains("hidden"));
    // Skipping empty parts lets a row with no preparation run no step, instead of one with an
    // empty name that would end the run.
    for (const QString &step : prepare.split(';', Qt::SkipEmptyParts))
        runStep(file, step);

    // Attached only now, so the reports of the preparing steps do not mix with those of the judged
    // one.
    recordReports(file);
    QCOMPARE(runStep(file, operation), result);
    // Asking for the position and closing produce reports too; with the handler gone they add
    // nothing to m_reports.
    file.SetSystemEvent(nullptr);

    QCOMPARE(m_reports, reports.replaceInStrings("%f", path));
    // The system picks the descriptor number, so any positive one counts as 1, while 0 for closed
    // and -1 for failed stay distinct.
    QCOMPARE(file.FileHandle() > 0 ? 1 : file.FileHandle(), handle);
    QCOMPARE(file.ReadOnly(), readOnly);
    QCOMPARE(file.FilePosition(), position);
    QCOMPARE(m_bytesRead, bytesRead);
    file.CloseFile();
    QCOMPARE(readBack(path), disk);
}

// Pairs failing steps with the errno value LastError must give. EBADF covers both a component with
// nothing open and a write through a descriptor opened for reading only.
void tst_Qfs_File::failureKeepsItsReason_data()
{
    QTest::addColumn<Fixture>("fixture");
    QTest::addColumn<QString>("prepare");
    QTest::addColumn<QString>("operation");
    QTest::addColumn<int>("error");

    QTest::newRow("new in a missing folder") << Fixture::InMissingFolder << ""
                                             << "new" << ENOENT;
    QTest::newRow("new over a read-only file") << Fixture::ReadOnlyDigits << ""
                                               << "new" << EACCES;
    QTest::newRow("new on a folder") << Fixture::Folder << ""
                                     << "new" << EISDIR;
    QTest::newRow("new beyond the system's path limit") << Fixture::BeyondSystemLimit << ""
                                                        << "new" << ENAMETOOLONG;
    QTest::newRow("open a missing file") << Fixture::Missing << ""
                                         << "open" << ENOENT;
    QTest::newRow("open a folder") << Fixture::Folder << ""
                                   << "open" << EISDIR;
    QTest::newRow("seek before the start") << Fixture::Digits << "open"
                                           << "seek:0:-1" << EINVAL;
    QTest::newRow("read on a closed component") << Fixture::Missing << ""
                                                << "read:5" << EBADF;
    QTest::newRow("write to a read-only file") << Fixture::ReadOnlyDigits << "open"
                                               << "write:abc" << EBADF;
    QTest::newRow("write on a closed component") << Fixture::Missing << ""
                                                 << "write:abc" << EBADF;
}

// The reason is the failing call's, taken before the reports: a handler that makes system calls
// of its own does not change it.
void tst_Qfs_File::failureKeepsItsReason()
{
    QFETCH(Fixture, fixture);
    QFETCH(QString, prepare);
    QFETCH(QString, operation);
    QFETCH(int, error);
    TQfs_File file;
    file.SetFileName(native(prepareFixture(fixture)));
    for (const QString &step : prepare.split(';', Qt::SkipEmptyParts))
        runStep(file, step);
    // EINTR is expected by none of the rows, so it would show up at once if the reason were read
    // from errno after the handler had run.
    file.SetSystemEvent(
        [](TQfs_Base *, TEventSender, TEventType, std::uint16_t, const std::string &) { errno = EINTR; });

    QCOMPARE(runStep(file, operation), -1LL);
    QCOMPARE(file.LastError(), error);
    file.SetSystemEvent(nullptr);
    file.CloseFile();
}

// The object is const, so the defaults are checked before any setter could touch them. A new
// component has handle 0, not the -1 left by a failed create.
void tst_Qfs_File::newComponentIsClosedAndPlain()
{
    const TQfs_File file;
    QVERIFY(!file.Temporary());
    QVERIFY(!file.ReadOnly());
    QVERIFY(!file.Exclusive());
    QVERIFY(!file.Hidden());
    QVERIFY(!file.Overwrite());
    QCOMPARE(file.FileName(), std::string());
    QCOMPARE(file.FileHandle(), 0);
    QVERIFY(!file.SystemEvent());
}

// A running program's file cannot be opened for writing, although its owner may write it:
// the open falls back to reading and says so through ReadOnly.
void tst_Qfs_File::openFallsBackToReading()
{
    const QString program = QCoreApplication::applicationFilePath();
    // Linux refuses to open a running executable for writing. The probe finds out whether this
    // system does so as well, since without that refusal there is no fallback to observe.
    const int probe = ::open(QFile::encodeName(program).constData(), O_RDWR | O_CLOEXEC);
    if (probe >= 0) {
        ::close(probe);
        QSKIP("this system lets a running program's file be opened for writing");
    }
    TQfs_File file;
    file.SetFileName(native(program));
    recordReports(file);
    QCOMPARE(file.OpenFile(), 0);
    // Both reports are of type "I": falling back to reading counts as a successful open, and
    // ReadOnly is what tells the caller.
    QCOMPARE(m_reports, QStringList({"I 3008 " + program, "I 3009 " + program}));
    QVERIFY(file.FileHandle() > 0);
    QVERIFY(file.ReadOnly());
    QCOMPARE(file.WriteData("x", 1), -1);
    // Detached before the component is destroyed, so nothing it might report while going away
    // reaches the recorder.
    file.SetSystemEvent(nullptr);
}

// Only two sharing openers get along; an exclusive one on either side leads to a refusal.
void tst_Qfs_File::sharing_data()
{
    QTest::addColumn<bool>("firstExclusive");
    QTest::addColumn<bool>("secondExclusive");
    QTest::addColumn<QString>("secondStep");
    QTest::addColumn<qint64>("result");

    QTest::newRow("sharing openers both open") << false << false << "open" << 0LL;
    QTest::newRow("exclusive after sharing is refused") << false << true << "open" << -1LL;
    QTest::newRow("sharing after exclusive is refused") << true << false << "open" << -1LL;
    QTest::newRow("exclusive after exclusive is refused") << true << true << "open" << -1LL;
    // Replacing the file is refused even when both sides share, because it would empty the file
    // under the first component.
    QTest::newRow("new over a shared file is refused") << false << false << "new" << -1LL;
}

// The second component is refused while the first holds the file, loses nothing of it,
// and gets in once the first has closed it.
void tst_Qfs_File::sharing()
{
    QFETCH(bool, firstExclusive);
    QFETCH(bool, secondExclusive);
    QFETCH(QString, secondStep);
    QFETCH(qint64, result);

    const QString path = prepareFixture(Fixture::Digits);
    TQfs_File first;
    first.SetFileName(native(path));
    first.SetExclusive(firstExclusive);
    QCOMPARE(first.OpenFile(), 0);

    TQfs_File second;
    second.SetFileName(native(path));
    second.SetExclusive(secondExclusive);
    second.SetOverwrite(true);
    QCOMPARE(runStep(second, secondStep), result);
    // The content must be whole even after a refused "new", so emptying the file may not come
    // before the check that refuses it.
    QCOMPARE(readBack(path), Digits);
    // A refusal must not be mistaken for a file that can only be read, which would switch the
    // second component to read-only.
    QVERIFY(!second.ReadOnly());

    first.CloseFile();
    second.CloseFile();
    // The same step with the same settings now succeeds, which shows that the earlier refusal came
    // from the first component's hold alone.
    QCOMPARE(runStep(second, secondStep), 0LL);
}

void tst_Qfs_File::positionPastFourGiB()
{
    // This is 5368709123. Cut to 32 bits it would become 1073741827, a different but still
    // positive offset, so a lost upper half shows in the comparisons below.
    constexpr std::int64_t farAway = (std::int64_t{5} << 30) + 3; // past every 32-bit boundary
    const QByteArray record = "record";
    TQfs_File file;
    file.SetFileName(native(m_folder->filePath("sparse.lst")));
    QCOMPARE(file.NewFile(), 0);

    // Seeking past the end of the empty file and writing there leaves a hole, which takes next to
    // no disk space where the file system supports sparse files.
    QCOMPARE(file.SeekFile(0, farAway), farAway);
    QCOMPARE(file.WriteData(record.constData(), record.size()), record.size());
    QCOMPARE(file.FileSize(), farAway + record.size());
    QCOMPARE(file.FilePosition(), farAway + record.size());
    // The size is farAway + 6, so 6 back from the end is the start of the record again.
    QCOMPARE(file.SeekFile(2, -record.size()), farAway);

    QByteArray back(record.size(), '\0');
    QCOMPARE(file.ReadData(back.data(), back.size()), record.size());
    QCOMPARE(back, record);
    // The read left the position at farAway + 6; going back by farAway + 5 ends at 1 and tests a
    // large negative offset.
    QCOMPARE(file.SeekFile(1, -farAway - record.size() + 1), 1LL);
    QCOMPARE(file.PushPosition(), 1LL);
    QCOMPARE(file.SeekFile(0, farAway), farAway);
    QCOMPARE(file.PopPosition(), 1LL);
    QCOMPARE(file.CloseFile(), 0);
}

// With standard input closed the system hands out descriptor 0 next; an open file must still
// not look closed.
void tst_Qfs_File::openFileIsNeverHandleZero()
{
    // Keeps standard input under another number so it can be put back. If descriptor 0 was not
    // open to begin with, dup fails and the test stops here.
    const int savedInput = ::dup(0);
    QVERIFY(savedInput > 0);
    ::close(0);

    TQfs_File file;
    file.SetFileName(native(m_folder->filePath("alarm.lst")));
    // Results are only collected while standard input is closed. A failed check returns at once
    // and would leave the rest of the run without it, so the comparisons wait until it is
    // restored.
    const std::int32_t created = file.NewFile();
    const std::int32_t handle = file.FileHandle();
    // The query fails only if nothing is open under 0, so the component may not leave a descriptor
    // behind there either.
    const bool zeroStillFree = ::fcntl(0, F_GETFD) == -1;
    const std::int32_t written = file.WriteData("x", 1);
    file.CloseFile();

    ::dup2(savedInput, 0);
    ::close(savedInput);
    QCOMPARE(created, 0);
    QVERIFY(handle > 0);
    QVERIFY(zeroStillFree);
    QCOMPARE(written, 1);
}

// Checks the flag after opening and again after creating, so that neither way of getting a handle
// lets it pass to a program started by exec.
void tst_Qfs_File::handleIsClosedOnExec()
{
    const QString path = prepareFixture(Fixture::Digits);
    TQfs_File file;
    file.SetFileName(native(path));
    QCOMPARE(file.OpenFile(), 0);
    QVERIFY(::fcntl(file.FileHandle(), F_GETFD) & FD_CLOEXEC);
    QCOMPARE(file.NewFile(), 0);
    QVERIFY(::fcntl(file.FileHandle(), F_GETFD) & FD_CLOEXEC);
}

void tst_Qfs_File::destructorReleasesOpenFile()
{
    const QString path = prepareFixture(Fixture::Digits);
    auto first = std::make_unique<TQfs_File>();
    first->SetFileName(native(path));
    first->SetExclusive(true);
    QCOMPARE(first->OpenFile(), 0);
    const std::int32_t handle = first->FileHandle();
    first.reset();
    // The query on the old number fails once the descriptor is closed; nothing is opened in
    // between that could take the number over.
    QCOMPARE(::fcntl(handle, F_GETFD), -1);

    TQfs_File second;
    second.SetFileName(native(path));
    second.SetExclusive(true);
    // An exclusive open succeeds only if the destroyed component's hold on the file is gone as
    // well.
    QCOMPARE(second.OpenFile(), 0);
}

// The handler assigns a new one while it is itself being called, so the component must keep the
// running handler alive until it returns. Each close of a closed component gives one report: the
// first goes to the old handler, the second to its replacement.
void tst_Qfs_File::handlerMayReplaceItself()
{
    TQfs_File file;
    int firstCalls = 0;
    int secondCalls = 0;
    file.SetSystemEvent([&](TQfs_Base *, TEventSender, TEventType, std::uint16_t, const std::string &) {
        ++firstCalls;
        file.SetSystemEvent([&](TQfs_Base *, TEventSender, TEventType, std::uint16_t, const std::string &) {
            ++secondCalls;
        });
    });
    file.CloseFile();
    file.CloseFile();
    QCOMPARE(firstCalls, 1);
    QCOMPARE(secondCalls, 1);
}

// Supplies a main with a QCoreApplication, which applicationFilePath needs, and no display. The
// moc output is included afterwards because the Q_OBJECT class is defined in a source file, not in
// a header.
QTEST_GUILESS_MAIN(tst_Qfs_File)
#include "tst_Qfs_File.moc"
