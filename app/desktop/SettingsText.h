#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The text of an INI settings file, kept line by line as the user wrote it: values are read and
// set by group and key, and every other line (comments, blank lines, keys and groups the program
// does not know) stays byte for byte. The keys before any group belong to the group "" and so do
// those under [General], as QSettings has it. A value ends at a ';' comment and may stand in
// double quotes; keys and groups tell upper from lower case. A UTF-8 byte-order mark at the start,
// which some editors write, is read past and kept.
class TSettingsText
{
public:
    explicit TSettingsText(std::string_view text);

    // The line, from 1, of the first group header that lacks its closing bracket: the file is
    // damaged there, and nothing in it is to be trusted. 0 when there is none.
    int DamagedLine() const;
    // Leaves out the damaged group headers, so that the keys under them count as their group's.
    void DropDamagedLines();

    // The value of the key in the group, from the last line that gives it; none when no line does.
    std::optional<std::string> Value(std::string_view group, std::string_view key) const;
    // Gives the key the value on every line that names it, the rest of the line kept; a key no
    // line names gets a line at its group's end, and a group the text lacks is added at its end.
    void Set(std::string_view group, std::string_view key, std::string_view value);

    std::string Text() const;

private:
    struct TLine
    {
        std::string Text;
        // The group the line stands in; a header's own group.
        std::string Group;
        bool Header = false;
        bool Damaged = false;
    };

    void readLines(std::string_view text);
    // Where a new key of the group goes: after its last line that is not blank.
    std::size_t endOfGroup(std::string_view group) const;
    void insert(std::size_t index, std::string_view group, std::string text, bool header);

    std::vector<TLine> m_lines;
    // The text ended with a line break.
    bool m_finalLineBreak = false;
    // The text began with a UTF-8 byte-order mark.
    bool m_byteOrderMark = false;
};
