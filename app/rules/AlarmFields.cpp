#include "AlarmFields.h"

#include <cstdio>

namespace {

// The number in text[first, first + length), counting places from 0.
std::optional<int> numberAt(std::string_view text, std::size_t first, std::size_t length)
{
    if (text.size() < first + length)
        return std::nullopt;
    std::string_view piece = text.substr(first, length);
    while (!piece.empty() && piece.front() == ' ')
        piece.remove_prefix(1);
    if (piece.empty())
        return std::nullopt;
    int value = 0;
    for (char character : piece) {
        if (character < '0' || character > '9')
            return std::nullopt;
        value = value * 10 + (character - '0');
    }
    return value;
}

} // namespace

TAlarmFields TAlarmFields::Read(std::string_view time, std::string_view date)
{
    return {numberAt(time, 0, 2), numberAt(time, 3, 2), numberAt(date, 0, 2), numberAt(date, 3, 2),
            numberAt(date, 6, 4)};
}

std::optional<TAlarmMoment> TAlarmFields::Moment() const
{
    if (!Complete())
        return std::nullopt;
    return TAlarmMoment{*Year, *Month, *Day, *Hour, *Minute, 0};
}

std::string TAlarmFields::TimeText(const TAlarmMoment &moment)
{
    char text[16];
    std::snprintf(text, sizeof text, "%02d:%02d", moment.Hour, moment.Minute);
    return text;
}

std::string TAlarmFields::DateText(const TAlarmMoment &moment)
{
    char text[32];
    std::snprintf(text, sizeof text, "%02d.%02d.%04d", moment.Day, moment.Month, moment.Year);
    return text;
}
