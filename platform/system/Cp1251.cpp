/*
 * Converts between single bytes and UTF-16 units, one for one. Bytes below 0x80 keep their value,
 * those from 0xC0 up are found by an offset, and the 64 between them come from a table, searched
 * in reverse for encoding. The string conversions and CanHold all rest on the two single-character
 * ones, so they agree on what the code page holds.
 */
#include "Cp1251.h"

#include <QStringDecoder>
#include <array>

namespace {

// Bytes 0x80 to 0xBF; 0xC0 to 0xFF are U+0410 to U+044F in order.
constexpr std::array<char16_t, 64> kHighTable = {
    0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021, // 80
    0x20AC, 0x2030, 0x0409, 0x2039, 0x040A, 0x040C, 0x040B, 0x040F, // 88
    0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, // 90
    0x0098, 0x2122, 0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F, // 98
    0x00A0, 0x040E, 0x045E, 0x0408, 0x00A4, 0x0490, 0x00A6, 0x00A7, // A0
    0x0401, 0x00A9, 0x0404, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x0407, // A8
    0x00B0, 0x00B1, 0x0406, 0x0456, 0x0491, 0x00B5, 0x00B6, 0x00B7, // B0
    0x0451, 0x2116, 0x0454, 0x00BB, 0x0458, 0x0405, 0x0455, 0x0457, // B8
};

constexpr char16_t kCyrillicA = 0x0410;

} // namespace

QChar TCp1251::ToUnicode(unsigned char byte)
{
    if (byte < 0x80)
        return QChar(byte);
    if (byte >= 0xC0)
        return QChar(char16_t(kCyrillicA + (byte - 0xC0)));
    return QChar(kHighTable[byte - 0x80]);
}

QString TCp1251::ToUnicode(std::string_view text)
{
    QString result;
    result.reserve(qsizetype(text.size()));
    // The cast matters where char is signed: a byte from 0x80 up would otherwise be negative and
    // miss its range.
    for (char byte : text)
        result.append(ToUnicode(static_cast<unsigned char>(byte)));
    return result;
}

std::optional<unsigned char> TCp1251::FromUnicode(QChar character)
{
    const char16_t code = character.unicode();
    if (code < 0x80)
        return static_cast<unsigned char>(code);
    // The inverse of the offset in ToUnicode: 0x0416 gives 0xC0 + 6 = 0xC6.
    if (code >= kCyrillicA && code < kCyrillicA + 64)
        return static_cast<unsigned char>(0xC0 + (code - kCyrillicA));
    for (std::size_t i = 0; i < kHighTable.size(); ++i) {
        if (kHighTable[i] == code)
            return static_cast<unsigned char>(0x80 + i);
    }
    return std::nullopt;
}

// One character without a byte discards the whole result, while an empty text gives an empty
// string, not nullopt.
std::optional<std::string> TCp1251::FromUnicode(const QString &text)
{
    std::string result;
    result.reserve(std::size_t(text.size()));
    for (QChar character : text) {
        const auto byte = FromUnicode(character);
        if (!byte)
            return std::nullopt;
        result.push_back(static_cast<char>(*byte));
    }
    return result;
}

std::optional<std::string> TCp1251::FromUtf8(std::string_view utf8, TFault &fault)
{
    // Stateless makes a sequence cut off at the end of the input an error instead of a remainder
    // kept for a next call.
    QStringDecoder decoder(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    // decode returns a lazy object; storing it as a QString runs the decoding, so hasError may be
    // asked only after this line.
    const QString text = decoder.decode(QByteArrayView(utf8.data(), qsizetype(utf8.size())));
    fault = decoder.hasError() ? TFault::NotUtf8 : TFault::None;
    if (fault != TFault::None)
        return std::nullopt;
    std::optional<std::string> converted = FromUnicode(text);
    if (!converted)
        fault = TFault::NotInCodePage;
    return converted;
}

std::string TCp1251::FromUnicodeLossy(const QString &text)
{
    std::string result;
    result.reserve(std::size_t(text.size()));
    for (qsizetype i = 0; i < text.size(); ++i) {
        // A character beyond 16 bits comes as a pair of surrogates; one '?' stands for the pair.
        if (i > 0 && text[i].isLowSurrogate() && text[i - 1].isHighSurrogate())
            continue;
        // A lone surrogate gets its own '?'; of a pair, the first half gives it and the second is
        // skipped above.
        result.push_back(static_cast<char>(FromUnicode(text[i]).value_or('?')));
    }
    return result;
}

bool TCp1251::CanHold(const QString &text)
{
    for (QChar character : text) {
        if (!FromUnicode(character))
            return false;
    }
    return true;
}
