/*
 * Keeps pictures as 32-bit RGB images; SetSize discards the old picture, and a size without area
 * leaves the bitmap empty.
 */
#include "Bitmap.h"

void TBitmap::SetSize(int width, int height)
{
    if (width <= 0 || height <= 0) {
        m_image = QImage();
        return;
    }
    m_image = QImage(width, height, QImage::Format_RGB32);
    m_image.fill(Qt::white);
}

void TBitmap::Assign(const TBitmap &other)
{
    // m_canvas stays, being tied to this bitmap's own image.
    m_image = other.m_image;
    m_transparent = other.m_transparent;
}

void TBitmap::Assign(const QImage &image)
{
    m_image = image.convertToFormat(QImage::Format_RGB32);
}

TColor TBitmap::TransparentColor() const
{
    return m_canvas.Pixel(0, Height() - 1);
}
