/*
 * Edits an INI-style text line by line, so that whatever is not changed comes out as it went in.
 * Reading splits the text into lines and tags each with its group; Value and Set find keys by
 * those tags, and Text joins the lines again. The byte order mark and the final line break are
 * held apart from the lines. A damaged header stays among them until DropDamagedLines, but never
 * supplies a key.
 */
#include "SettingsText.h"

#include <algorithm>

namespace {

constexpr std::string_view blanks = " \t";
constexpr std::string_view byteOrderMark = "\xEF\xBB\xBF";

std::string_view trimmed(std::string_view text)
{
    const std::size_t first = text.find_first_not_of(blanks);
    if (first == std::string_view::npos)
        return {};
    return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

// The line without the carriage return a file written on Windows ends it with.
std::string_view content(std::string_view line)
{
    return line.ends_with('\r') ? line.substr(0, line.size() - 1) : line;
}

// A commented-out key such as ";Volume=5" does not count, so Set leaves it alone.
bool isKeyLine(std::string_view line)
{
    const std::string_view text = trimmed(content(line));
    return !text.empty() && text.front() != ';' && text.front() != '#' && text.front() != '[' &&
           text.find('=') != std::string_view::npos;
}

std::string_view keyOf(std::string_view line)
{
    return trimmed(line.substr(0, line.find('=')));
}

// Where the value of a key line starts: after the '=' and the blanks that follow it.
std::size_t valueStart(std::string_view line)
{
    // The line must hold a '=', which callers make sure of with isKeyLine.
    const std::size_t afterEquals = line.find('=') + 1;
    const std::size_t first = line.find_first_not_of(blanks, afterEquals);
    // An empty value starts before the carriage return: "Volume=\r" gives 7, so a new value goes
    // in ahead of it.
    return first == std::string_view::npos ? line.size() : std::min(first, content(line).size());
}

// Where the value ends: at a ';' outside double quotes, else at the end of the line's content.
std::size_t valueEnd(std::string_view line)
{
    const std::string_view text = content(line);
    bool quoted = false;
    for (std::size_t i = valueStart(line); i < text.size(); ++i) {
        if (text[i] == '"')
            quoted = !quoted;
        else if (text[i] == ';' && !quoted)
            return i;
    }
    return text.size();
}

std::string valueOf(std::string_view line)
{
    const std::size_t start = valueStart(line);
    // Quotes go after the trimming: from "a;b" in quotes followed by " ; note", a;b remains.
    std::string_view value = trimmed(line.substr(start, valueEnd(line) - start));
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
        value = value.substr(1, value.size() - 2);
    return std::string(value);
}

// The group a header names; [General] holds the keys that stand before any group.
std::string groupOf(std::string_view header)
{
    // Needs a header that starts with '[' and has its ']'; text after the bracket is ignored.
    const std::string_view name = trimmed(header.substr(1, header.find(']') - 1));
    return name == "General" ? std::string() : std::string(name);
}

} // namespace

TSettingsText::TSettingsText(std::string_view text)
{
    readLines(text);
}

void TSettingsText::readLines(std::string_view text)
{
    m_byteOrderMark = text.starts_with(byteOrderMark);
    if (m_byteOrderMark)
        text.remove_prefix(byteOrderMark.size());
    // The last break closes a line instead of opening another: "a\nb\n" is two lines.
    m_finalLineBreak = text.ends_with('\n');
    if (m_finalLineBreak)
        text.remove_suffix(1);
    if (text.empty() && !m_finalLineBreak)
        return;
    std::string group;
    std::size_t start = 0;
    // Equality counts too, so that an empty last line is kept: "a\n\n" gives "a" and an empty
    // line.
    while (start <= text.size()) {
        const std::size_t end = std::min(text.find('\n', start), text.size());
        TLine line;
        line.Text = std::string(text.substr(start, end - start));
        const std::string_view shown = trimmed(content(line.Text));
        if (shown.starts_with('[')) {
            // A damaged header leaves the group as it was, so the keys below it count to the group
            // before.
            line.Damaged = shown.find(']') == std::string_view::npos;
            line.Header = !line.Damaged;
            if (line.Header)
                group = groupOf(shown);
        }
        line.Group = group;
        m_lines.push_back(std::move(line));
        start = end + 1;
    }
}

// Counts from 1; 0 means that no line is damaged.
int TSettingsText::DamagedLine() const
{
    const auto damaged =
        std::find_if(m_lines.begin(), m_lines.end(), [](const TLine &line) { return line.Damaged; });
    return damaged == m_lines.end() ? 0 : int(damaged - m_lines.begin()) + 1;
}

void TSettingsText::DropDamagedLines()
{
    std::erase_if(m_lines, [](const TLine &line) { return line.Damaged; });
}

std::optional<std::string> TSettingsText::Value(std::string_view group, std::string_view key) const
{
    std::optional<std::string> value;
    for (const TLine &line : m_lines) {
        // No early exit: of duplicate keys the last one wins.
        if (!line.Damaged && line.Group == group && isKeyLine(line.Text) && keyOf(line.Text) == key)
            value = valueOf(line.Text);
    }
    return value;
}

void TSettingsText::Set(std::string_view group, std::string_view key, std::string_view value)
{
    bool named = false;
    for (TLine &line : m_lines) {
        if (line.Damaged || line.Group != group || !isKeyLine(line.Text) || keyOf(line.Text) != key)
            continue;
        const std::size_t end = valueEnd(line.Text);
        // A comment after the value is kept, one blank apart: 50 set in "Volume=80 ; loud" gives
        // "Volume=50 ; loud". Otherwise the rest is the carriage return or nothing.
        const std::string rest =
            end < content(line.Text).size() ? " " + line.Text.substr(end) : line.Text.substr(end);
        line.Text = line.Text.substr(0, valueStart(line.Text)) + std::string(value) + rest;
        // The loop goes on, so duplicates all get the new value.
        named = true;
    }
    if (named)
        return;
    const std::string keyLine = std::string(key) + '=' + std::string(value);
    const bool groupThere =
        std::any_of(m_lines.begin(), m_lines.end(), [&](const TLine &line) { return line.Group == group; });
    // The group without a name needs no header; with no lines of its own, its key goes to the top,
    // ahead of the first header.
    if (groupThere || group.empty()) {
        insert(endOfGroup(group), group, keyLine, false);
        return;
    }
    // Parts the new group from the text above by a blank line, unless one is there already.
    if (!m_lines.empty() && !trimmed(content(m_lines.back().Text)).empty())
        insert(m_lines.size(), m_lines.back().Group, "", false);
    insert(m_lines.size(), group, '[' + std::string(group) + ']', true);
    insert(m_lines.size(), group, keyLine, false);
}

// Skips blank lines at the group's end, so that a new key joins the other keys and the gap before
// the next header stays.
std::size_t TSettingsText::endOfGroup(std::string_view group) const
{
    for (std::size_t index = m_lines.size(); index > 0; --index) {
        const TLine &line = m_lines[index - 1];
        if (line.Group == group && !line.Damaged && !trimmed(content(line.Text)).empty())
            return index;
    }
    return 0;
}

void TSettingsText::insert(std::size_t index, std::string_view group, std::string text, bool header)
{
    // A line added at the end gets a line break, even where the text had none.
    if (index == m_lines.size())
        m_finalLineBreak = true;
    m_lines.insert(m_lines.begin() + std::ptrdiff_t(index),
                   TLine{.Text = std::move(text), .Group = std::string(group), .Header = header});
}

// Without changes this gives back the text that was read, byte for byte.
std::string TSettingsText::Text() const
{
    std::string text = m_byteOrderMark ? std::string(byteOrderMark) : std::string();
    for (std::size_t index = 0; index < m_lines.size(); ++index) {
        if (index > 0)
            text += '\n';
        text += m_lines[index].Text;
    }
    return m_finalLineBreak ? text + '\n' : text;
}
