/*
 * Pins down the record format from both sides. Encoding is checked against fixed offsets: five
 * slots of 256 bytes, each a length byte and up to 255 characters, then the in-use byte at 1280,
 * which makes 1,281. Decoding is checked on encoded alarms and on arbitrary bytes, where the slot
 * helper works out the expected strings from the bytes themselves.
 */
#include "AlarmRecord.h"
#include "AlarmSamples.h"

#include <QtTest>

using namespace AlarmSamples;

// One alarm as one record of the list file: the layout of its bytes, what is kept of each
// string, and any 1,281 bytes read back as an alarm.
class tst_AlarmRecord : public QObject
{
    Q_OBJECT

private slots:
    void encodeRecordLayout();
    void encodeStoredStrings_data();
    void encodeStoredStrings();
    void decodeInUse_data();
    void decodeInUse();
    void decodeAnyBytes_data();
    void decodeAnyBytes();
};

void tst_AlarmRecord::encodeRecordLayout()
{
    const TAlarm record{
        .Schedule = {"07:30", "14.12.2008", "-"}, .Text = "Wake up", .Execute = "/bin/x", .InUse = true};
    const QByteArray bytes = QByteArray::fromStdString(TAlarmRecord::Encode(record));

    QCOMPARE(bytes.size(), TAlarmRecord::Size);
    // The literal is split because a hex escape takes in every hex digit that follows: joined, it
    // would swallow the 0 and the 7 of the time.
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
    // The five characters end at byte 5, so bytes 6 to 255 of the first slot must be zeros.
    QCOMPARE(bytes.mid(6, 250), QByteArray(250, '\0'));

    QCOMPARE(TAlarmRecord::Encode({})[1280], '\0');
}

// Line breaks are converted before the cut to 255. In the row of 100 lines, 63 lines of four
// characters fill 252 places, and the last three take "ab" and a CR whose LF is cut off.
void tst_AlarmRecord::encodeStoredStrings_data()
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
    // The length is given because a plain literal would end at the zero byte.
    QTest::newRow("zero bytes kept") << 4 << QByteArray("a\0b", 3) << QByteArray("a\0b", 3);
}

void tst_AlarmRecord::encodeStoredStrings()
{
    QFETCH(int, slotIndex);
    QFETCH(QByteArray, value);
    QFETCH(QByteArray, stored);
    const TAlarm record = withSlot(alarm(1), slotIndex, value.toStdString());

    const QByteArray bytes = QByteArray::fromStdString(TAlarmRecord::Encode(record));
    QCOMPARE(bytes.size(), TAlarmRecord::Size);
    QCOMPARE(static_cast<unsigned char>(bytes[slotIndex * 256]), stored.size());
    QCOMPARE(slot(bytes, slotIndex), stored);
    // Decoding gives back what was stored, so a text that was cut or had its line breaks converted
    // does not return in its first form.
    QCOMPARE(QByteArray::fromStdString(slotText(*TAlarmRecord::Decode(bytes.toStdString()), slotIndex)),
             stored);
}

void tst_AlarmRecord::decodeInUse_data()
{
    QTest::addColumn<char>("byte");
    QTest::addColumn<bool>("inUse");
    QTest::newRow("0") << '\0' << false;
    QTest::newRow("1") << '\x01' << true;
    QTest::newRow("7") << '\x07' << true;
    // Where char is signed this byte is -1, and it must still count as in use.
    QTest::newRow("255") << '\xff' << true;
}

void tst_AlarmRecord::decodeInUse()
{
    QFETCH(char, byte);
    QFETCH(bool, inUse);
    std::string bytes = TAlarmRecord::Encode(alarm(1));
    bytes[1280] = byte;
    QCOMPARE(TAlarmRecord::Decode(bytes)->InUse, inUse);
}

void tst_AlarmRecord::decodeAnyBytes_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("decoded");
    // A record is refused for its size alone: 1,280 and 1,282 bytes give no alarm, and any 1,281
    // do.
    QTest::newRow("nothing") << QByteArray() << false;
    QTest::newRow("one byte short") << randomBytes(1280, 1) << false;
    QTest::newRow("one byte long") << randomBytes(1282, 2) << false;
    QTest::newRow("all 0xff") << QByteArray(1281, '\xff') << true;
    // Fixed seeds give the same bytes on each run, so a failing row can be repeated.
    for (quint32 seed = 10; seed < 20; ++seed)
        QTest::addRow("random %u", seed) << randomBytes(1281, seed) << true;
}

// Every length byte up to 255 fits its slot, so any record decodes to the characters it names.
void tst_AlarmRecord::decodeAnyBytes()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, decoded);

    const std::optional<TAlarm> record = TAlarmRecord::Decode(bytes.toStdString());
    QCOMPARE(record.has_value(), decoded);
    if (!decoded)
        return;
    for (int i = 0; i < 5; ++i)
        QCOMPARE(QByteArray::fromStdString(slotText(*record, i)), slot(bytes, i));
    QCOMPARE(record->InUse, bytes[1280] != '\0');
}

QTEST_GUILESS_MAIN(tst_AlarmRecord)
#include "tst_alarmrecord.moc"
