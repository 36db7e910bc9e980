/*
 * Converts an alarm to and from its fixed-size record. Encode and Decode walk the slots in the
 * same order, which must stay the same on both sides or saved lists would be misread.
 */
#include "AlarmRecord.h"

namespace {

constexpr std::size_t SlotCount = 5;
constexpr std::size_t InUseOffset = SlotCount * TAlarmRecord::SlotSize;
// Five slots of 256 bytes put the InUse byte at offset 1280.
static_assert(InUseOffset + 1 == TAlarmRecord::Size);

} // namespace

std::string TAlarmRecord::WithCrLf(std::string_view text)
{
    std::string stored;
    stored.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        // An LF already after a CR is left alone, so a second pass changes nothing.
        if (text[i] == '\n' && (i == 0 || text[i - 1] != '\r'))
            stored += '\r';
        stored += text[i];
    }
    return stored;
}

bool TAlarmRecord::Fits(std::string_view text)
{
    return text.size() <= MaxStringLength;
}

std::string TAlarmRecord::Encode(const TAlarm &alarm)
{
    const std::string text = WithCrLf(alarm.Text);
    const std::string *slots[SlotCount] = {&alarm.Schedule.Time(), &alarm.Schedule.Date(), &text,
                                           &alarm.Execute, &alarm.Schedule.Rule()};
    std::string bytes(Size, '\0');
    std::size_t offset = 0;
    for (const std::string *slot : slots) {
        // The cut keeps the length within one byte; unused slot bytes stay zero.
        const std::string_view kept = std::string_view(*slot).substr(0, MaxStringLength);
        bytes[offset] = static_cast<char>(kept.size());
        bytes.replace(offset + 1, kept.size(), kept);
        offset += SlotSize;
    }
    bytes[InUseOffset] = alarm.InUse ? 1 : 0;
    return bytes;
}

std::optional<TAlarm> TAlarmRecord::Decode(std::string_view bytes)
{
    if (bytes.size() != Size)
        return std::nullopt;
    std::string slots[SlotCount];
    std::size_t offset = 0;
    for (std::string &slot : slots) {
        // Read as unsigned, a length of 200 stays 200, and even 255 ends within its own slot.
        const auto length = static_cast<unsigned char>(bytes[offset]);
        slot = std::string(bytes.substr(offset + 1, length));
        offset += SlotSize;
    }
    // The rule comes from the last slot, though the schedule takes it third.
    return TAlarm{.Schedule = {std::move(slots[0]), std::move(slots[1]), std::move(slots[4])},
                  .Text = std::move(slots[2]),
                  .Execute = std::move(slots[3]),
                  .InUse = bytes[InUseOffset] != 0};
}
