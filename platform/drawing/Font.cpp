#include "Font.h"

#include <QFontDatabase>
#include <QFontInfo>

namespace {

constexpr const char *kWineFontFolder = "/usr/share/wine/fonts/";

} // namespace

QFont TFont::ToQFont() const
{
    // Registered on first use rather than at start-up: loading the font system takes several
    // milliseconds, and the clock strip, which shows first, draws no text.
    static const bool registered = (registerFallbackFonts(), true);
    (void)registered;
    QFont font(QString::fromStdString(Name));
    font.setPixelSize(Height < 0 ? -Height : (Height > 0 ? Height : 11));
    font.setBold(Bold);
    font.setItalic(Italic);
    font.setUnderline(Underline);
    font.setStyleHint(QFont::SansSerif);
    return font;
}

void TFont::registerFallbackFonts()
{
    if (QFontInfo(QFont("Tahoma")).family().compare("Tahoma", Qt::CaseInsensitive) == 0)
        return;
    for (const char *file : {"tahoma.ttf", "tahomabd.ttf"})
        QFontDatabase::addApplicationFont(QString(kWineFontFolder) + file);
}
