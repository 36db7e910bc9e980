#pragma once

#include "Alarm.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// An alarm as one record of alarm.lst: five 256-byte slots (a length byte, then up to 255
// characters) for Time, Date, Text, Execute and Rule, and one InUse byte; 1,281 bytes in all.
// The list file is a plain run of such records with no header or count.
class TAlarmRecord
{
public:
    static constexpr std::int32_t Size = 1281;
    static constexpr std::size_t SlotSize = 256;
    static constexpr std::size_t MaxStringLength = 255;

    // A text with every bare LF made CR LF, as the list keeps line breaks whatever form they
    // arrived in; a line break then counts as two characters.
    static std::string WithCrLf(std::string_view text);
    // Whether a text fits its slot whole; Encode keeps only the first MaxStringLength bytes.
    static bool Fits(std::string_view text);

    // The record's bytes. Each string is cut to its first 255 characters; Text is stored
    // WithCrLf first. The id is not stored.
    static std::string Encode(const TAlarm &alarm);
    // The alarm held in exactly Size bytes of any content, with no id; nothing for any other
    // length. Any InUse byte but 0 means enabled.
    static std::optional<TAlarm> Decode(std::string_view bytes);
};
