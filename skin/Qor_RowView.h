#pragma once

#include <array>
#include <cstdint>
#include <string>

// What one alarm row of the list shows; the list's owner makes it from its alarm.
struct TQor_RowView
{
    // The owner's key for the row: events name the row by it, and a row keeps its buttons while
    // its key stays in the list.
    std::uint32_t Key = 0;
    // The texts under the header's "Time/Date", "Text of message", "Execute path" and "Rule".
    std::array<std::string, 4> Columns{};
    // What a screen reader calls the row's column button.
    std::string Name{};
    // The alarm in a few words, its time and message, which the names of the row's switch and
    // cross carry so that a screen reader says whose they are.
    std::string Label{};
    // What a screen reader reads after the column button's hint "Edit alarm", such as when the
    // alarm rings next; empty for the hint alone.
    std::string Description{};
    // The alarm is switched on: the state button shows btCheck, else btNone.
    bool On = false;

    bool operator==(const TQor_RowView &) const = default;
};
