// The LCD's glyph file loader on any file content, followed by a layout of every code and a
// paint of a text through whatever glyphs the file gave.

#include "FuzzCheck.h"
#include "OffscreenApplication.h"
#include "Qor_LCD.h"
#include "ScratchFile.h"

#include <cstdint>
#include <memory>
#include <string>

namespace {

std::string everyCode()
{
    std::string codes;
    for (int code = 0; code < TQor_LCD::GlyphCount; ++code)
        codes += char(code);
    return codes;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    StartOffscreenApplication(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    static const TScratchFile file("glyphs.fnt");
    static const std::string codes = everyCode();
    static auto matrix = std::make_unique<TQor_LCD::TTextMatrix>();
    file.Write(data, size);
    // A fresh display each time, so no glyph of an earlier input is left in its table.
    TQor_LCD lcd;
    lcd.SetFontFileName(file.Path());
    FuzzCheck(lcd.FontFileName() == file.Path());
    for (int code = 0; code < TQor_LCD::GlyphCount; ++code)
        FuzzCheck(lcd.GlyphOf(static_cast<unsigned char>(code)).size() % 8 == 0);
    const int end = lcd.LayoutText(codes, *matrix);
    FuzzCheck(end >= 1 && end <= TQor_LCD::TTextMatrix::LastLaidColumn + 1);
    lcd.SetSimpleString(codes.substr(32, 64));
    return 0;
}
