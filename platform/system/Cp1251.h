#pragma once

#include <QString>
#include <optional>
#include <string>
#include <string_view>

// The one converter between the program's single-byte Windows-1251 strings and Qt's Unicode.
//
// Rule for characters the code page cannot hold: they never reach storage as something else.
// Text boxes refuse them at entry (CanHold); FromUnicode reports them as no result, and
// FromUnicodeLossy replaces each with '?' where a caller must have some text (a file name
// chosen in a dialog is checked with CanHold first). The undefined byte 0x98 decodes to U+0098
// and encodes back, so every byte string survives a round trip.
class TCp1251
{
public:
    // Why FromUtf8 gave no text.
    enum class TFault
    {
        None,
        NotUtf8,
        NotInCodePage,
    };
    static QString ToUnicode(std::string_view text);
    static QChar ToUnicode(unsigned char byte);
    static std::optional<std::string> FromUnicode(const QString &text);
    static std::string FromUnicodeLossy(const QString &text);
    // UTF-8 bytes (an argument, a terminal's text) in the code page; none, and fault says why,
    // when they are no UTF-8 or hold a character the code page cannot.
    static std::optional<std::string> FromUtf8(std::string_view utf8, TFault &fault);
    static bool CanHold(const QString &text);
    static std::optional<unsigned char> FromUnicode(QChar character);
};
