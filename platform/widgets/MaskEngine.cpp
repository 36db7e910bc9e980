/*
 * Turns a mask into a list of positions, each a fixed separator or a digit slot whose value is 0
 * while empty. After the constructor the layout stays fixed: edits change only the slot values,
 * the cursor and the selection anchor. Typing and deleting find their slot with the scanning
 * helpers at the end, which treat a run of slots between literals as one group. Text applies the
 * '!' rule as it reads, whereas DisplayText shows the slots where they stand.
 */
#include "MaskEngine.h"

namespace {

constexpr char kTimeSeparator = ':';
constexpr char kDateSeparator = '.';

bool isDigit(char character)
{
    return character >= '0' && character <= '9';
}

} // namespace

TMaskEngine::TMaskEngine(std::string_view mask)
{
    std::size_t i = 0;
    // The index outlives the loop: it marks the first ';', where the options begin. '!' sets a
    // flag and takes no position.
    for (; i < mask.size() && mask[i] != ';'; ++i) {
        const char symbol = mask[i];
        switch (symbol) {
        case '!':
            m_blanksFirst = true;
            break;
        case '0':
            m_positions.push_back({Kind::RequiredDigit});
            break;
        case '9':
            m_positions.push_back({Kind::OptionalDigit});
            break;
        case ':':
            m_positions.push_back({Kind::Literal, kTimeSeparator});
            break;
        case '/':
            m_positions.push_back({Kind::Literal, kDateSeparator});
            break;
        default:
            m_positions.push_back({Kind::Literal, symbol});
        }
    }
    // A mask without ';' leaves the options empty, so separators are kept and the blank stays '_'.
    // In "1;_" the first character is the save flag and the one after the next ';' is the blank.
    const std::string_view options = i < mask.size() ? mask.substr(i + 1) : std::string_view();
    if (!options.empty())
        m_keepLiterals = options[0] != '0';
    const std::size_t blankAt = options.find(';');
    if (blankAt != std::string_view::npos && blankAt + 1 < options.size())
        m_blank = options[blankAt + 1];
}

std::string TMaskEngine::Text() const
{
    std::string text;
    for (int i = 0; i < Length();) {
        if (!isEditable(i)) {
            if (m_keepLiterals)
                text += m_positions[i].literal;
            ++i;
            continue;
        }
        // A group is handled whole because '!' can move its blanks across several positions.
        const int end = groupEnd(i);
        text += groupText(i, end);
        i = end;
    }
    return text;
}

// Unfilled required positions keep their blank in place, so that a field left incomplete never
// reads as a different number.
std::string TMaskEngine::groupText(int first, int end) const
{
    std::string filled;
    int unfilledOptional = 0;
    for (int i = first; i < end; ++i) {
        const Position &position = m_positions[i];
        if (position.value)
            filled += position.value;
        else if (position.kind == Kind::RequiredDigit)
            filled += ' ';
        else
            ++unfilledOptional;
    }
    // With "!99" and only the first slot holding 7, this gives " 7"; without '!' it gives "7 ".
    // The length equals the group's size either way.
    const std::string blanks(unfilledOptional, ' ');
    return m_blanksFirst ? blanks + filled : filled + blanks;
}

void TMaskEngine::SetText(std::string_view text)
{
    for (int i = 0; i < Length(); ++i) {
        // Places count the separators too: for "00:00" the minutes are read from index 3. Past the
        // end of the text the character is 0, which no position takes, so the slot is emptied.
        const char character = i < int(text.size()) ? text[i] : 0;
        m_positions[i].value = takes(i, character) ? character : 0;
    }
    m_cursor = m_anchor = 0;
}

std::string TMaskEngine::DisplayText(char blank) const
{
    std::string text;
    for (const Position &position : m_positions) {
        if (position.kind == Kind::Literal)
            text += position.literal;
        else
            text += position.value ? position.value : blank;
    }
    return text;
}

bool TMaskEngine::RequiredFilled() const
{
    return FirstUnfilledRequired() < 0;
}

int TMaskEngine::FirstUnfilledRequired() const
{
    for (int i = 0; i < Length(); ++i)
        if (m_positions[i].kind == Kind::RequiredDigit && !m_positions[i].value)
            return i;
    return -1;
}

void TMaskEngine::SetCursor(int position, bool extend)
{
    // Length() itself is allowed, as the place after the last position. The clamp lets MoveLeft
    // and MoveRight step without checking the ends.
    m_cursor = std::clamp(position, 0, Length());
    if (!extend)
        m_anchor = m_cursor;
}

void TMaskEngine::SelectAll()
{
    m_anchor = 0;
    m_cursor = Length();
}

std::string TMaskEngine::SelectedText() const
{
    // Cursor offsets fit the edit text because it has exactly one character per position.
    return EditText().substr(SelStart(), SelLength());
}

bool TMaskEngine::TypeChar(char character)
{
    // The target is settled before anything changes, so a refused character leaves the selection
    // and its digits intact.
    const int target = nextEditable(SelStart());
    const bool unfills = (character == ' ' || character == m_blank) && target >= 0 &&
                         m_positions[target].kind == Kind::OptionalDigit;
    if (target < 0 || !(takes(target, character) || unfills))
        return typeSeparator(character);
    clearSelection();
    m_positions[target].value = unfills ? 0 : character;
    // In "99:99" a digit put at 1 moves the cursor to 3, past the separator at 2.
    m_cursor = m_anchor = skipLiterals(target + 1);
    return true;
}

// Lets "7:30" or "1.5.2009" be typed as written: the separator ends the short group. Once the
// last position of a group is typed the cursor is already past the separator, which is then
// taken as typed.
bool TMaskEngine::typeSeparator(char character)
{
    // After "12" in "99:99" the cursor is at 3, and ':' finds itself at 2 with a filled slot
    // before it, so nothing needs to move.
    const int previous = m_cursor - 1;
    if (SelLength() == 0 && previous > 0 && !isEditable(previous) &&
        m_positions[previous].literal == character && m_positions[previous - 1].value)
        return true;
    const int separator = groupEnd(SelStart());
    if (separator >= Length() || m_positions[separator].literal != character)
        return false;
    // For "7:" in "!99:99" the 7 moves from slot 0 to slot 1 and the cursor goes to 3.
    closeGroup(separator);
    m_cursor = m_anchor = skipLiterals(separator + 1);
    return true;
}

int TMaskEngine::groupStart(int end) const
{
    while (end > 0 && isEditable(end - 1))
        --end;
    return end;
}

void TMaskEngine::closeGroup(int end)
{
    const int first = groupStart(end);
    std::string filled;
    for (int i = first; i < end; ++i)
        if (m_positions[i].value)
            filled += m_positions[i].value;
    // Gaps between digits are dropped and the digits packed against one end: the right with '!',
    // the left without. With first 0, end 2 and one digit, start is 1 or 0.
    const int start = m_blanksFirst ? end - int(filled.size()) : first;
    for (int i = first; i < end; ++i) {
        const int offset = i - start;
        m_positions[i].value = offset >= 0 && offset < int(filled.size()) ? filled[offset] : 0;
    }
}

bool TMaskEngine::Paste(std::string_view text)
{
    // Typing goes into a copy that replaces this engine only after the last character is taken, so
    // a refusal midway changes nothing.
    TMaskEngine result = *this;
    for (char character : text)
        if (!result.TypeChar(character))
            return false;
    *this = result;
    return !text.empty();
}

bool TMaskEngine::Backspace()
{
    if (clearSelection())
        return true;
    // Separators are stepped over: in "12:30" with the cursor at 3, the 2 at position 1 is removed
    // and the cursor lands there.
    const int position = previousEditable(m_cursor);
    if (position < 0)
        return false;
    removeAt(position);
    m_cursor = m_anchor = position;
    return true;
}

bool TMaskEngine::Delete()
{
    if (clearSelection())
        return true;
    const int position = nextEditable(m_cursor);
    if (position < 0)
        return false;
    removeAt(position);
    return true;
}

bool TMaskEngine::clearSelection()
{
    if (SelLength() == 0)
        return false;
    const int start = SelStart();
    // Slots are emptied in place and later digits do not move up, unlike removeAt. Literals hold
    // no value, so crossing them is harmless.
    for (int i = start; i < start + SelLength(); ++i)
        m_positions[i].value = 0;
    m_cursor = m_anchor = start;
    return true;
}

void TMaskEngine::removeAt(int position)
{
    // Expects an editable position, so that end - 1 lies in its group. Removing index 1 from
    // "1234" leaves "134" and an empty last slot; other groups stay put.
    const int end = groupEnd(position);
    for (int i = position; i + 1 < end; ++i)
        m_positions[i].value = m_positions[i + 1].value;
    m_positions[end - 1].value = 0;
}

bool TMaskEngine::takes(int position, char character) const
{
    return isEditable(position) && isDigit(character);
}

int TMaskEngine::nextEditable(int from) const
{
    for (int i = from; i < Length(); ++i)
        if (isEditable(i))
            return i;
    return -1;
}

int TMaskEngine::previousEditable(int before) const
{
    for (int i = before - 1; i >= 0; --i)
        if (isEditable(i))
            return i;
    return -1;
}

int TMaskEngine::groupEnd(int position) const
{
    // On a separator this returns the position itself, and after the last group it returns
    // Length(), so callers must check before indexing.
    while (position < Length() && isEditable(position))
        ++position;
    return position;
}

int TMaskEngine::skipLiterals(int position) const
{
    while (position < Length() && !isEditable(position))
        ++position;
    return position;
}
