#pragma once

#include "Bitmap.h"
#include "Object.h"

#include <QWidget>

// A picture on a window. With AutoSize the control takes the picture's size. A click (left
// button pressed and released over the control) raises OnClick; a screen reader sees a picture
// that reacts to a click as a button, named by its hint (TAccessibleImage).
class TImage : public QWidget, public TObject
{
    Q_OBJECT
public:
    explicit TImage(QWidget *parent = nullptr);

    const TBitmap &Picture() const { return m_picture; }
    // Copies a picture in; the control then fits its size to it when AutoSize is on, and repaints.
    void SetPicture(const TBitmap &picture);
    bool AutoSize() const { return m_autoSize; }
    void SetAutoSize(bool autoSize);
    // Does what a click does: raises OnClick. A screen reader's press action comes here.
    void Click();

    TNotifyEvent OnClick;

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    void fitToPicture();

    TBitmap m_picture;
    bool m_autoSize = false;
    bool m_pressed = false;
};
