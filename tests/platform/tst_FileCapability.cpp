/*
 * Checks the reading of the security.capability attribute that Linux keeps on program files. A
 * helper builds attribute bytes, which the table test passes straight to the parser, including
 * ones with a wrong size or revision. The other tests go through real temporary files, where a
 * missing attribute or a missing file has to give a plain false.
 */
#include "FileCapability.h"

#include <QTemporaryFile>
#include <QtTest>
#include <cerrno>
#include <cstdint>
#include <linux/capability.h>
#include <sys/xattr.h>

namespace {

// A security.capability attribute: revision and flags, then permitted and inheritable words.
QByteArray attribute(std::uint32_t magic, std::uint64_t permitted, bool withRootId = false)
{
    QByteArray bytes;
    const auto append = [&bytes](std::uint32_t word) {
        // The attribute is little-endian on every machine, so the words are converted before their
        // bytes are copied.
        const std::uint32_t little = qToLittleEndian(word);
        bytes.append(reinterpret_cast<const char *>(&little), sizeof little);
    };
    append(magic);
    append(std::uint32_t(permitted));
    append(0);
    // The 64-bit set is split over two words, each followed by its inheritable word, here zero.
    // The result has 20 bytes, or 24 with the root id.
    append(std::uint32_t(permitted >> 32));
    append(0);
    if (withRootId)
        append(0);
    return bytes;
}

// Capability 35 does not fit the low word: it becomes bit 3 of the high one, value 8.
constexpr std::uint64_t wakeAlarm = std::uint64_t(1) << CAP_WAKE_ALARM;
constexpr std::uint64_t netRaw = std::uint64_t(1) << CAP_NET_RAW;

} // namespace

// Reading a program file's capabilities: only cap_wake_alarm permitted and effective counts.
class FileCapabilityTest : public QObject
{
    Q_OBJECT
private slots:
    void attribute_data();
    void attribute();
    void fileWithoutAttributeOrMissing();
    void fileAsSetcapLeavesIt();
};

void FileCapabilityTest::attribute_data()
{
    QTest::addColumn<QByteArray>("value");
    QTest::addColumn<bool>("grants");

    const std::uint32_t effective = VFS_CAP_FLAGS_EFFECTIVE;
    // clang-format off
    QTest::newRow("wake alarm +ep") << ::attribute(VFS_CAP_REVISION_2 | effective, wakeAlarm) << true;
    // The leading :: is needed because the test slot of the same name hides the helper inside the
    // class.
    QTest::newRow("among others") << ::attribute(VFS_CAP_REVISION_2 | effective, wakeAlarm | netRaw) << true;
    QTest::newRow("namespaced +ep") << ::attribute(VFS_CAP_REVISION_3 | effective, wakeAlarm, true) << true;
    QTest::newRow("permitted, not effective") << ::attribute(VFS_CAP_REVISION_2, wakeAlarm) << false;
    QTest::newRow("another capability") << ::attribute(VFS_CAP_REVISION_2 | effective, netRaw) << false;
    // Bit 3 of the low word is a different capability; a parser that mixed up the two words would
    // accept it.
    QTest::newRow("the bit 32 places lower") << ::attribute(VFS_CAP_REVISION_2 | effective, wakeAlarm >> 32) << false;
    QTest::newRow("revision 1") << ::attribute(VFS_CAP_REVISION_1 | effective, wakeAlarm).left(XATTR_CAPS_SZ_1) << false;
    QTest::newRow("revision 2, size of 3") << ::attribute(VFS_CAP_REVISION_2 | effective, wakeAlarm, true) << false;
    QTest::newRow("revision 3, size of 2") << ::attribute(VFS_CAP_REVISION_3 | effective, wakeAlarm) << false;
    // 13 bytes end just after the lowest byte of the high word, which holds the wanted bit, so
    // only a check of the length can reject this row.
    QTest::newRow("cut short") << ::attribute(VFS_CAP_REVISION_2 | effective, wakeAlarm).left(13) << false;
    QTest::newRow("empty") << QByteArray() << false;
    // clang-format on
}

void FileCapabilityTest::attribute()
{
    QFETCH(QByteArray, value);
    // The size is passed explicitly because the attribute contains zero bytes, at which a view
    // made from the pointer alone would stop.
    QTEST(TFileCapability::AttributeGrantsWakeAlarm(std::string_view(value.constData(), value.size())),
          "grants");
}

void FileCapabilityTest::fileWithoutAttributeOrMissing()
{
    QTemporaryFile file;
    // The file exists and has its final name only once it is opened.
    QVERIFY(file.open());
    QVERIFY(!TFileCapability::GrantsWakeAlarm(file.fileName().toStdString()));
    QVERIFY(!TFileCapability::GrantsWakeAlarm(file.fileName().toStdString() + ".missing"));
}

// The attribute as the kernel keeps it for a file: setting it needs CAP_SETFCAP.
void FileCapabilityTest::fileAsSetcapLeavesIt()
{
    QTemporaryFile file;
    QVERIFY(file.open());
    const QByteArray value = ::attribute(VFS_CAP_REVISION_2 | VFS_CAP_FLAGS_EFFECTIVE, wakeAlarm);
    // Without the privilege, or on a file system that refuses the attribute, the test is skipped
    // and does not fail.
    if (setxattr(QFile::encodeName(file.fileName()).constData(), "security.capability", value.constData(),
                 std::size_t(value.size()), 0) != 0)
        QSKIP(
            qPrintable(QStringLiteral("cannot set a file capability here: %1").arg(qt_error_string(errno))));
    QVERIFY(TFileCapability::GrantsWakeAlarm(file.fileName().toStdString()));
}

QTEST_GUILESS_MAIN(FileCapabilityTest)
#include "tst_FileCapability.moc"
