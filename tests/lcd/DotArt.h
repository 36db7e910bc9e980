#pragma once

#include "Qor_LCD.h"

#include <QStringList>
#include <string_view>

// Displays and glyphs as text, one string per dot row ('#' lit, '.' unlit), so that a failing
// comparison shows the shape.

inline TColor PixelOf(const TBitmap &bitmap, int x, int y)
{
    const QRgb rgb = bitmap.Image().pixel(x, y);
    return RGBColor(qRed(rgb), qGreen(rgb), qBlue(rgb));
}

// Dot columns first .. first + count - 1 of the display as its buffer shows them; '?' for a dot
// in neither dot colour.
inline QStringList DotArt(const TQor_LCD &lcd, int first = 0, int count = -1)
{
    if (count < 0)
        count = lcd.PointsX() - first;
    QStringList rows;
    for (int row = 0; row < lcd.PointsY(); ++row) {
        QString line;
        for (int column = first; column < first + count; ++column) {
            const TRect dot = TQor_LCD::DotRect(column, row);
            const TColor color = PixelOf(lcd.Buffer(), dot.Left, dot.Top);
            line += color == ColorToRGB(lcd.ColorActive())      ? QLatin1Char('#')
                    : color == ColorToRGB(lcd.ColorNonActive()) ? QLatin1Char('.')
                                                                : QLatin1Char('?');
        }
        rows += line;
    }
    return rows;
}

// The non-empty columns of a glyph text as rows 0 to rows - 1.
inline QStringList GlyphArt(std::string_view glyph, int rows = 8)
{
    QStringList art(rows);
    for (std::size_t at = 0; at + 8 <= glyph.size(); at += 8) {
        const std::string_view column = glyph.substr(at, 8);
        if (column == "00000000")
            continue;
        for (int row = 0; row < rows; ++row)
            art[row] += column[row] == '1' ? QLatin1Char('#') : QLatin1Char('.');
    }
    return art;
}

// Pieces of dot art side by side.
inline QStringList Beside(const QStringList &left, const QStringList &right)
{
    QStringList rows;
    for (int row = 0; row < left.size(); ++row)
        rows += left[row] + right.value(row);
    return rows;
}

// Columns first .. first + count - 1 of a piece of dot art.
inline QStringList Columns(const QStringList &art, int first, int count)
{
    QStringList rows;
    for (const QString &row : art)
        rows += row.mid(first, count);
    return rows;
}

// A blank stretch of dot art.
inline QStringList Blank(int columns, int rows = 8)
{
    return QStringList(rows, QString(columns, QLatin1Char('.')));
}
