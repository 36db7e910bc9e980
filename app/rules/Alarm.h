#pragma once

#include <cstdint>
#include <string>

// One alarm, the same value wherever it goes: into a row of the options window, out of the
// editor, through the due check and into alarm.lst. The strings are Windows-1251 bytes.
struct TAlarm
{
    // Tells the alarm apart from the others while the program runs, however rows above it come
    // and go; 0 for an alarm not (yet) in the list. The list file does not keep it.
    std::uint32_t Id = 0;
    // hh:mm; the first hour character may be a blank.
    std::string Time{};
    // dd.mm.yyyy.
    std::string Date{};
    // The message; line breaks as CR LF.
    std::string Text{};
    // The program or document to open when the alarm is due; empty for none.
    std::string Execute{};
    // Shown and stored, never interpreted; "-" for every alarm made in the editor.
    std::string Rule{};
    // The alarm is enabled.
    bool InUse = false;

    bool operator==(const TAlarm &) const = default;
};
