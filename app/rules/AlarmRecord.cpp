#include "AlarmRecord.h"

namespace {

// The five string slots in record order.
constexpr std::string TAlarm::*Slots[] = {&TAlarm::Time, &TAlarm::Date, &TAlarm::Text, &TAlarm::Execute,
                                          &TAlarm::Rule};
constexpr std::size_t InUseOffset = std::size(Slots) * TAlarmRecord::SlotSize;
static_assert(InUseOffset + 1 == TAlarmRecord::Size);

// The file keeps line breaks as CR LF whatever form the text arrived in.
std::string withCrLf(const std::string &text)
{
    std::string stored;
    stored.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\n' && (i == 0 || text[i - 1] != '\r'))
            stored += '\r';
        stored += text[i];
    }
    return stored;
}

} // namespace

std::string TAlarmRecord::Encode(const TAlarm &alarm)
{
    TAlarm stored = alarm;
    stored.Text = withCrLf(alarm.Text);
    std::string bytes(Size, '\0');
    std::size_t offset = 0;
    for (const auto slot : Slots) {
        const std::string_view text = std::string_view(stored.*slot).substr(0, MaxStringLength);
        bytes[offset] = static_cast<char>(text.size());
        bytes.replace(offset + 1, text.size(), text);
        offset += SlotSize;
    }
    bytes[InUseOffset] = alarm.InUse ? 1 : 0;
    return bytes;
}

std::optional<TAlarm> TAlarmRecord::Decode(std::string_view bytes)
{
    if (bytes.size() != Size)
        return std::nullopt;
    TAlarm alarm;
    std::size_t offset = 0;
    for (const auto slot : Slots) {
        const auto length = static_cast<unsigned char>(bytes[offset]);
        alarm.*slot = std::string(bytes.substr(offset + 1, length));
        offset += SlotSize;
    }
    alarm.InUse = bytes[InUseOffset] != 0;
    return alarm;
}
