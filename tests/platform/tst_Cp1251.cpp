/*
 * Checks a code page converter in both directions against ICU, and against fixed samples. The
 * first tests walk all 256 bytes and then the 16-bit characters, so a single wrong table entry
 * shows up. The data-driven tests cover whole strings: those that fit must convert exactly, and
 * those that do not must be refused by the strict conversion and get question marks from the lossy
 * one.
 */
#include "Cp1251.h"

#include <QStringDecoder>
#include <QStringEncoder>
#include <QTest>

namespace {

// ICU's own table of the code page, an independent reference for ours. 0x98 has no character in
// the code page, so ICU's choice for it is no reference. ICU writes 0x1A for a character the
// code page cannot hold (and nothing for some invisible ones), so what it cannot decode back to
// the same character it does not hold.
constexpr const char *kIcuName = "windows-1251";
constexpr unsigned char kUndefinedByte = 0x98;

std::string AllBytes()
{
    std::string bytes;
    // The counter is an int because an unsigned char would wrap from 255 to 0 and never end the
    // loop. Byte 0 is included, which std::string keeps as ordinary content.
    for (int byte = 0; byte < 256; ++byte)
        bytes.push_back(static_cast<char>(byte));
    return bytes;
}

} // namespace

class Cp1251Test : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void everyByteSurvivesARoundTrip();
    void decodingAgreesWithIcu();
    void encodingAgreesWithIcu();
    void text_data();
    void text();
    void charactersOutsideTheCodePage_data();
    void charactersOutsideTheCodePage();
};

void Cp1251Test::initTestCase()
{
    // A failure here makes Qt Test skip the remaining test functions, so a missing codec is
    // reported once and not as wrong table entries.
    QVERIFY2(QStringDecoder(kIcuName).isValid(), "Qt was built without ICU");
}

void Cp1251Test::everyByteSurvivesARoundTrip()
{
    const std::string bytes = AllBytes();
    const QString text = TCp1251::ToUnicode(bytes);
    // One UTF-16 unit per byte: a byte that was dropped or expanded would change the size.
    QCOMPARE(text.size(), 256);
    QVERIFY(TCp1251::CanHold(text));
    QCOMPARE(TCp1251::FromUnicode(text), std::optional<std::string>(bytes));
    QCOMPARE(TCp1251::FromUnicodeLossy(text), bytes);
    // The undefined byte maps to the control character with the same number, which lets it survive
    // the round trip too.
    QCOMPARE(TCp1251::ToUnicode(kUndefinedByte), QChar(0x0098));
}

void Cp1251Test::decodingAgreesWithIcu()
{
    for (int byte = 0; byte < 256; ++byte) {
        if (byte == kUndefinedByte)
            continue;
        const char encoded = static_cast<char>(byte);
        // A fresh decoder for each byte keeps state from an earlier one out of the result.
        const QString icu = QStringDecoder(kIcuName).decode(QByteArrayView(&encoded, 1));
        QCOMPARE(QString(TCp1251::ToUnicode(static_cast<unsigned char>(byte))), icu);
    }
}

// Over the whole Basic Multilingual Plane: what ICU holds we encode to the same byte; what ICU
// does not hold we refuse.
void Cp1251Test::encodingAgreesWithIcu()
{
    int held = 0;
    // The counter must be wider than 16 bits, or it could not reach the end value 0x10000.
    for (char32_t code = 0; code < 0x10000; ++code) {
        const QChar character{char16_t(code)};
        // A surrogate is only half of a character, and U+0098 is the counterpart of the byte for
        // which ICU is no reference.
        if (character.isSurrogate() || code == kUndefinedByte)
            continue;
        const QByteArray icu = QStringEncoder(kIcuName).encode(QString(character));
        // When ICU writes nothing, decoding gives an empty string, which differs from the
        // character; icu[0] below is therefore read only when there is a byte.
        const bool icuHolds = QStringDecoder(kIcuName).decode(icu) == QString(character);
        const std::optional<unsigned char> ours = TCp1251::FromUnicode(character);
        if (icuHolds) {
            QVERIFY2(ours.has_value(), qPrintable(QString("U+%1 refused").arg(uint(code), 4, 16)));
            QCOMPARE(static_cast<char>(*ours), icu[0]);
            ++held;
        } else {
            QVERIFY2(!ours.has_value(), qPrintable(QString("U+%1 accepted").arg(uint(code), 4, 16)));
        }
    }
    // 256 bytes less the skipped 0x98. The count also catches a reference that suddenly holds
    // fewer characters, which the loop alone would accept if ours refused them too.
    QCOMPARE(held, 255);
}

void Cp1251Test::text_data()
{
    QTest::addColumn<QString>("unicode");
    QTest::addColumn<QByteArray>("bytes");

    QTest::newRow("ascii") << QString("Alarm 07:30") << QByteArray("Alarm 07:30");
    // Ё and ё lie outside the run 0xC0 to 0xFF that holds the other Russian letters, at 0xA8 and
    // 0xB8.
    QTest::newRow("russian") << QString::fromUtf8("Будильник Ёё")
                             << QByteArray("\xC1\xF3\xE4\xE8\xEB\xFC\xED\xE8\xEA \xA8\xB8");
    QTest::newRow("ukrainian") << QString::fromUtf8("Ґґ Єє Її") << QByteArray("\xA5\xB4 \xAA\xBA \xAF\xBF");
    QTest::newRow("signs") << QString::fromUtf8("№ € … «»") << QByteArray("\xB9 \x88 \x85 \xAB\xBB");
    QTest::newRow("alphabet ends") << QString::fromUtf8("Аяа") << QByteArray("\xC0\xFF\xE0");
    QTest::newRow("empty") << QString() << QByteArray();
}

void Cp1251Test::text()
{
    QFETCH(QString, unicode);
    QFETCH(QByteArray, bytes);

    QCOMPARE(TCp1251::ToUnicode(bytes.toStdString()), unicode);
    // A refusal turns into the text "refused", which equals no expected row, so the comparison
    // fails with a readable value.
    QCOMPARE(QByteArray::fromStdString(TCp1251::FromUnicode(unicode).value_or("refused")), bytes);
    QCOMPARE(QByteArray::fromStdString(TCp1251::FromUnicodeLossy(unicode)), bytes);
    QVERIFY(TCp1251::CanHold(unicode));
}

void Cp1251Test::charactersOutsideTheCodePage_data()
{
    QTest::addColumn<QString>("unicode");
    QTest::addColumn<QByteArray>("lossy");

    QTest::newRow("chinese") << QString::fromUtf8("a中b") << QByteArray("a?b");
    QTest::newRow("polish") << QString::fromUtf8("łódź") << QByteArray("??d?");
    // The emoji takes two UTF-16 units, yet the lossy text has one question mark for the pair, not
    // two.
    QTest::newRow("emoji is one character") << QString::fromUtf8("x😀y") << QByteArray("x?y");
    QTest::newRow("lone surrogate") << QString(QChar(0xD800)) << QByteArray("?");
}

void Cp1251Test::charactersOutsideTheCodePage()
{
    QFETCH(QString, unicode);
    QFETCH(QByteArray, lossy);

    QVERIFY(!TCp1251::CanHold(unicode));
    QCOMPARE(TCp1251::FromUnicode(unicode), std::nullopt);
    QCOMPARE(QByteArray::fromStdString(TCp1251::FromUnicodeLossy(unicode)), lossy);
}

QTEST_GUILESS_MAIN(Cp1251Test)
#include "tst_Cp1251.moc"
