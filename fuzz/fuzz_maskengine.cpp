// The mask engine of the alarm editor's time and date fields fed key sequences. The first byte
// picks the mask; every following byte is a key, some taking the next bytes as their argument.
// After each key the field must still have one character per position, its separators where
// the mask puts them, and the cursor and selection inside it.

#include "FuzzCheck.h"
#include "MaskEngine.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>

namespace {

constexpr std::string_view Masks[] = {"!90:00;1;_", "!99/99/0000;1;_"};
// Characters that a field takes or acts on, so typed keys often make progress.
constexpr std::string_view FieldCharacters = "0123456789:./_ ";

class TKeyReader
{
public:
    TKeyReader(const std::uint8_t *data, std::size_t size) : m_data(data), m_size(size) {}

    bool AtEnd() const { return m_at >= m_size; }
    std::uint8_t Byte() { return AtEnd() ? 0 : m_data[m_at++]; }
    // A run of up to 15 bytes, its length given by the next byte.
    std::string_view Run()
    {
        const std::size_t length = std::min<std::size_t>(Byte() % 16, m_size - m_at);
        const std::string_view run(reinterpret_cast<const char *>(m_data + m_at), length);
        m_at += length;
        return run;
    }

private:
    const std::uint8_t *m_data;
    std::size_t m_size;
    std::size_t m_at = 0;
};

void pressKey(TMaskEngine &field, TKeyReader &keys)
{
    const std::uint8_t key = keys.Byte();
    const bool extend = key & 0x10;
    switch (key % 12) {
    case 0:
        field.TypeChar(char(keys.Byte()));
        break;
    case 1:
        field.TypeChar(FieldCharacters[keys.Byte() % FieldCharacters.size()]);
        break;
    case 2:
        field.Backspace();
        break;
    case 3:
        field.Delete();
        break;
    case 4:
        field.MoveLeft(extend);
        break;
    case 5:
        field.MoveRight(extend);
        break;
    case 6:
        field.Home(extend);
        break;
    case 7:
        field.End(extend);
        break;
    case 8:
        field.SelectAll();
        break;
    case 9:
        field.Paste(keys.Run());
        break;
    case 10:
        field.SetText(keys.Run());
        break;
    case 11:
        // Positions come from the widget; any int must be safe.
        field.SetCursor(int(std::int8_t(keys.Byte())), extend);
        break;
    }
}

// The literals of the edit text stay where the mask put them.
bool separatorsInPlace(const std::string &editText, const std::string &emptyEditText, char blank)
{
    for (std::size_t i = 0; i < emptyEditText.size(); ++i)
        if (emptyEditText[i] != blank && editText[i] != emptyEditText[i])
            return false;
    return true;
}

void checkField(const TMaskEngine &field, const std::string &emptyEditText)
{
    const int length = field.Length();
    const std::string editText = field.EditText();
    FuzzCheck(int(editText.size()) == length);
    FuzzCheck(separatorsInPlace(editText, emptyEditText, field.BlankChar()));
    FuzzCheck(field.Cursor() >= 0 && field.Cursor() <= length);
    FuzzCheck(field.SelStart() >= 0 && field.SelStart() + field.SelLength() <= length);
    FuzzCheck(int(field.SelectedText().size()) == field.SelLength());
    // Both masks keep their separators in Text, so it has one character per position, and the
    // text read back into a field is the same text.
    const std::string text = field.Text();
    FuzzCheck(int(text.size()) == length);
    TMaskEngine reread = field;
    reread.SetText(text);
    FuzzCheck(reread.Text() == text);
    FuzzCheck(field.RequiredFilled() == (field.FirstUnfilledRequired() < 0));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    TKeyReader keys(data, size);
    TMaskEngine field(Masks[keys.Byte() % std::size(Masks)]);
    const std::string emptyEditText = field.EditText();
    while (!keys.AtEnd()) {
        pressKey(field, keys);
        checkField(field, emptyEditText);
    }
    return 0;
}
