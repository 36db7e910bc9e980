#include "ProgramIcon.h"

#include "Qor_LCD.h"

#include <QPainter>
#include <QPainterPath>
#include <algorithm>

namespace {

QColor qtColor(TColor color)
{
    return QColor(RedOf(color), GreenOf(color), BlueOf(color));
}

// The time the icon installed with the package shows.
constexpr int InstalledHour = 10;
constexpr int InstalledMinute = 8;

} // namespace

// The digits fill a square of dots whose pitch grows with the icon, so that
// at 16 pixels, one pixel a dot, they still read in a menu. Unlit dots show only where gaps keep
// the dots apart, and darker than on the strip: the digits have to stand out at a glance.
QImage TProgramIcon::Draw(int size, int hour, int minute)
{
    // The digits leave the glyphs' bottom row unlit; one row of dots parts hours and minutes.
    constexpr int digitRows = TQor_LCD::TTextMatrix::Rows - 1;
    constexpr int faceDots = 2 * digitRows + 1;
    // Half a dot's pitch of black face around the dots at least; a smaller icon is scaled down.
    const int side = std::max(size, faceDots + 1);
    const int pitch = side / (faceDots + 1);
    const int dotSize = pitch - pitch / 3;
    const int origin = (side - faceDots * pitch + pitch - dotSize) / 2;

    QImage icon(side, side, QImage::Format_ARGB32);
    icon.fill(Qt::transparent);
    QPainter painter(&icon);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath face;
    const qreal radius = side * 10.0 / 64;
    face.addRoundedRect(QRectF(0, 0, side, side), radius, radius);
    painter.fillPath(face, Qt::black);
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setClipPath(face);

    TQor_LCD lcd;
    lcd.SetColorNonActive(RGBColor(0, 56, 0));
    lcd.SetColorActive(clLime);
    const auto drawRow = [&](int number, int firstRow) {
        TQor_LCD::TTextMatrix matrix;
        // LayoutText returns the column after the blank one that follows the last glyph.
        const int columns = lcd.LayoutText(QString::asprintf("%02d", number).toStdString(), matrix) - 2;
        const int firstColumn = (faceDots - columns) / 2;
        for (int row = 0; row < digitRows; ++row) {
            for (int column = 0; column < faceDots; ++column) {
                const std::uint8_t state = matrix.At(row + 1, column - firstColumn + 1);
                if (state == 0 && dotSize == pitch)
                    continue;
                painter.fillRect(origin + column * pitch, origin + (firstRow + row) * pitch, dotSize, dotSize,
                                 qtColor(lcd.DotColor(state)));
            }
        }
    };
    drawRow(hour, 0);
    drawRow(minute, digitRows + 1);
    painter.end();
    if (side == size)
        return icon;
    return icon.scaled(size, size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

QIcon TProgramIcon::WindowIcon()
{
    QIcon drawn;
    for (const int size : {16, 32, 48, 64})
        drawn.addPixmap(QPixmap::fromImage(Draw(size, InstalledHour, InstalledMinute)));
    return QIcon::fromTheme("veskclock", drawn);
}
