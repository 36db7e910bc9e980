/*
 * Paints a bitmap from the widget's top-left corner and turns a left press and release into Click,
 * which the press action of TAccessibleImage calls too.
 */
#include "Image.h"

#include "AccessibleImage.h"
#include "WidgetCanvas.h"

#include <QMouseEvent>

TImage::TImage(QWidget *parent) : QWidget(parent)
{
    [[maybe_unused]] static const bool accessibleInstalled = [] {
        QAccessible::installFactory(&TAccessibleImage::Create);
        return true;
    }();
}

void TImage::SetPicture(const TBitmap &picture)
{
    m_picture.Assign(picture);
    fitToPicture();
    update();
}

void TImage::SetAutoSize(bool autoSize)
{
    if (m_autoSize == autoSize)
        return;
    m_autoSize = autoSize;
    fitToPicture();
}

void TImage::fitToPicture()
{
    // An empty picture leaves the size as it was.
    if (m_autoSize && !m_picture.Empty())
        resize(m_picture.Width(), m_picture.Height());
}

void TImage::paintEvent(QPaintEvent *)
{
    if (!m_picture.Empty())
        TWidgetCanvas(this).Draw(0, 0, m_picture);
}

void TImage::mousePressEvent(QMouseEvent *event)
{
    m_pressed = event->button() == Qt::LeftButton;
}

void TImage::mouseReleaseEvent(QMouseEvent *event)
{
    // Qt sends the release to the widget that took the press, even with the pointer outside, hence
    // the bounds test.
    const bool clicked =
        m_pressed && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
    // Cleared before Click, so the handler starts with no press pending.
    m_pressed = false;
    if (clicked)
        Click();
}

void TImage::Click()
{
    if (OnClick)
        OnClick(this);
}
