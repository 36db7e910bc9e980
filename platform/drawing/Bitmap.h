#pragma once

#include "Canvas.h"

#include <QImage>

// An off-screen picture with its own canvas. A new bitmap is empty; SetSize makes it white.
class TBitmap
{
public:
    TBitmap() = default;
    TBitmap(int width, int height) { SetSize(width, height); }
    TBitmap(const TBitmap &) = delete;
    TBitmap &operator=(const TBitmap &) = delete;

    int Width() const { return m_image.width(); }
    int Height() const { return m_image.height(); }
    bool Empty() const { return m_image.isNull(); }
    void SetSize(int width, int height);

    TCanvas &Canvas() { return m_canvas; }
    const QImage &Image() const { return m_image; }
    // Copies the picture and transparency of another bitmap.
    void Assign(const TBitmap &other);
    void Assign(const QImage &image);

    // Automatic transparency: the colour of the bottom-left pixel is left out when drawn.
    bool Transparent() const { return m_transparent; }
    void SetTransparent(bool transparent) { m_transparent = transparent; }
    TColor TransparentColor() const;

private:
    QImage m_image;
    TCanvas m_canvas{m_image};
    bool m_transparent = false;
};
