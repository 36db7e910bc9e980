// The LCD's text layout on any bytes: the first two bytes size the display, the rest is the text.
// The text is laid into a matrix, shown as the fixed text, and run as a running string to its
// end; no dot may be read or written outside the matrix or the display.

#include "FuzzCheck.h"
#include "OffscreenApplication.h"
#include "Qor_LCD.h"

#include <cstdint>
#include <memory>
#include <string_view>

namespace {

// Each character gives at least its blank column; laying stops at the last laid column.
void checkLayout(const TQor_LCD &lcd, std::string_view text, TQor_LCD::TTextMatrix &matrix)
{
    const int end = lcd.LayoutText(text, matrix);
    FuzzCheck(end >= 1 && end <= TQor_LCD::TTextMatrix::LastLaidColumn + 1);
    FuzzCheck(end >= std::min<int>(int(text.size()) + 1, TQor_LCD::TTextMatrix::LastLaidColumn + 1));
    for (int row = 1; row <= TQor_LCD::TTextMatrix::Rows; ++row)
        for (int column = end; column <= TQor_LCD::TTextMatrix::LastLaidColumn; ++column)
            FuzzCheck(matrix.At(row, column) == 0);
}

// A running string ends after as many steps as it has columns plus the display's width. The
// program runs only texts that have a character.
void runToTheEnd(TQor_LCD &lcd, std::string_view text)
{
    if (text.empty())
        return;
    lcd.StartRunString(text);
    const int steps = lcd.RunEnd() - lcd.RunPos();
    for (int step = 0; step < steps && lcd.RunTimer().Enabled(); ++step)
        lcd.RunStringStep(&lcd);
    FuzzCheck(!lcd.RunTimer().Enabled());
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    StartOffscreenApplication(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    static TQor_LCD lcd;
    static auto matrix = std::make_unique<TQor_LCD::TTextMatrix>();
    if (size < 2)
        return 0;
    // Negative sizes are the setters' to clamp; small widths keep every input quick, and up to
    // 15 rows take in the rows beyond the glyphs' eight.
    lcd.SetPointsX(int(std::int8_t(data[0])) / 2);
    lcd.SetPointsY(int(std::int8_t(data[1])) / 8);
    const std::string_view text(reinterpret_cast<const char *>(data + 2), size - 2);
    checkLayout(lcd, text, *matrix);
    lcd.SetSimpleString(std::string(text));
    // A short run: each step redraws the whole display.
    runToTheEnd(lcd, text.substr(0, 8));
    return 0;
}
