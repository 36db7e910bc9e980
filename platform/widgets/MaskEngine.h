#pragma once

#include <algorithm>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

// The rules of a masked single-line field, apart from any widget: which character each position
// takes, the field's text, and how typing and editing keys change it.
//
// A mask is written "characters;save;blank", as in "!99/99/0000;1;_":
//   '0' a required digit, '9' an optional digit, ':' the time separator, '/' the date separator
//   (shown as '.'), any other character is shown as it is;
//   a leading '!' puts the blanks of unfilled optional positions at the front of their group
//   (otherwise at its end); save "1" keeps the separators in Text; blank is the character an
//   unfilled position shows while editing.
// A group is a run of positions between two separators. The field always has one character per
// position; the cursor and the selection count positions from 0.
class TMaskEngine
{
public:
    explicit TMaskEngine(std::string_view mask);

    int Length() const { return int(m_positions.size()); }

    // The text the program takes: one character per position (separators left out unless the
    // mask keeps them), blanks in unfilled positions, arranged by the '!' rule.
    std::string Text() const;
    // Fills each position from the character at the same place; a character the position does
    // not take leaves it unfilled. The cursor goes to the start.
    void SetText(std::string_view text);
    // The text as shown: every position in place, unfilled ones as the given character.
    std::string DisplayText(char blank) const;
    std::string EditText() const { return DisplayText(m_blank); }
    char BlankChar() const { return m_blank; }

    // Whether every required position holds a character.
    bool RequiredFilled() const;
    // The first required position without a character, or -1.
    int FirstUnfilledRequired() const;

    int Cursor() const { return m_cursor; }
    int SelStart() const { return std::min(m_anchor, m_cursor); }
    int SelLength() const { return std::abs(m_cursor - m_anchor); }
    // Places the cursor; with extend the selection runs from the old anchor to it.
    void SetCursor(int position, bool extend = false);
    void SelectAll();
    // The selected part of the edit text.
    std::string SelectedText() const;

    // Typing one character. A character for the next editable position is put there and the
    // cursor moves past it and past any separators that follow. Typing a separator that comes
    // later in the mask closes the current group (with '!' its characters move to its end) and
    // moves past that separator. A blank or the blank character unfills an optional position.
    // Anything else is refused and nothing changes. Returns whether the character was taken.
    bool TypeChar(char character);
    // Typing a whole text, as pasting does: all of it is taken, or none of it when any character
    // would be refused.
    bool Paste(std::string_view text);
    // Clears the selection; without one, removes the character before the cursor (Backspace) or
    // after it (Delete), and the rest of its group moves left. Returns false when there is no
    // position to act on.
    bool Backspace();
    bool Delete();

    void MoveLeft(bool extend) { SetCursor(m_cursor - 1, extend); }
    void MoveRight(bool extend) { SetCursor(m_cursor + 1, extend); }
    void Home(bool extend) { SetCursor(0, extend); }
    void End(bool extend) { SetCursor(Length(), extend); }

private:
    enum class Kind
    {
        Literal,
        RequiredDigit,
        OptionalDigit
    };
    struct Position
    {
        Kind kind = Kind::Literal;
        char literal = 0;
        char value = 0; // 0 while unfilled
    };

    bool isEditable(int position) const { return m_positions[position].kind != Kind::Literal; }
    bool takes(int position, char character) const;
    int nextEditable(int from) const;
    int previousEditable(int before) const;
    int groupStart(int end) const;
    int groupEnd(int position) const;
    int skipLiterals(int position) const;
    bool clearSelection();
    bool typeSeparator(char character);
    void closeGroup(int position);
    void removeAt(int position);
    std::string groupText(int first, int end) const;

    std::vector<Position> m_positions;
    bool m_blanksFirst = false;
    bool m_keepLiterals = true;
    char m_blank = '_';
    int m_cursor = 0;
    int m_anchor = 0;
};
