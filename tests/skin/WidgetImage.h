#pragma once

#include "Bitmap.h"
#include "Form.h"
#include "Qor_CustomControl.h"
#include "Region.h"

#include <QCursor>
#include <QStringList>
#include <QTest>
#include <QWidget>
#include <array>
#include <memory>

// Helpers of the tests that paint real controls on the offscreen platform.

// The cursor's position carries over from one test to the next; parked off every window it
// sends no stray enter events.
inline void ParkCursor()
{
    QCursor::setPos(-100, -100);
}

// What the widget paints now, as a bitmap of its size.
inline void GrabWidget(QWidget *widget, TBitmap &into)
{
    into.Assign(widget->grab().toImage());
}

// One flat colour and a square one-pixel frame, so that each pixel of the face is predictable.
inline void FlatStyle(TQor_CanvasStyle &style, TColor fill, TColor frame)
{
    style.SetGradient(gNone);
    style.SetColor(fill);
    style.SetRounded(false);
    style.BorderStyle().SetVisible(true);
    style.BorderStyle().SetColor(frame);
}

// Fills and frames of the normal, mouse-inside and pressed looks, in that order.
struct TFlatLooks
{
    std::array<TColor, 3> Fills;
    std::array<TColor, 3> Frames;
};

// A control of the given size in a new shown window, its three looks flat.
template <typename Control>
Control *ShowInWindow(std::unique_ptr<TForm> &window, int width, int height, const TFlatLooks &looks)
{
    window = std::make_unique<TForm>();
    window->setGeometry(100, 100, width + 40, height + 40);
    auto *control = new Control(window.get());
    control->setGeometry(20, 20, width, height);
    FlatStyle(control->ClientStyle(), looks.Fills[0], looks.Frames[0]);
    FlatStyle(control->MouseStyle(), looks.Fills[1], looks.Frames[1]);
    FlatStyle(control->PressStyle(), looks.Fills[2], looks.Frames[2]);
    window->show();
    if (!QTest::qWaitForWindowExposed(window.get()))
        qWarning("the window was not exposed");
    return control;
}

// A control that counts its paints.
template <typename Control> class TPaintCounting : public Control
{
public:
    using Control::Control;
    int Paints = 0;

protected:
    void paintEvent(QPaintEvent *event) override
    {
        ++Paints;
        Control::paintEvent(event);
    }
};

// The three looks of a button-like control: the button presets, rounded with ellipse 10.
inline bool HasButtonLooks(const TQor_CustomControl &control)
{
    const std::pair<const TQor_CanvasStyle *, TQor_Styler> looks[] = {
        {&control.ClientStyle(), sClientButtonVista},
        {&control.MouseStyle(), sMouseButtonVista},
        {&control.PressStyle(), sPressButtonVista}};
    for (const auto &[style, preset] : looks) {
        TQor_CanvasStyle expected;
        expected.SetStyler(preset);
        expected.SetRounded(true);
        expected.SetEllipse(10);
        if (!(style->Values() == expected.Values()))
            return false;
    }
    return true;
}

// The first few pixels of the region where the two pictures differ, "x,y got want" each;
// empty when they agree there.
inline QStringList PixelDifferences(TBitmap &got, TBitmap &want, const TRegion &where)
{
    QStringList differences;
    for (int y = 0; y < want.Height(); ++y) {
        for (int x = 0; x < want.Width(); ++x) {
            if (!where.Contains(x, y))
                continue;
            const TColor a = got.Canvas().Pixel(x, y);
            const TColor b = want.Canvas().Pixel(x, y);
            if (a != b && differences.size() < 8)
                differences << QStringLiteral("%1,%2 %3 %4").arg(x).arg(y).arg(a, 6, 16).arg(b, 6, 16);
        }
    }
    return differences;
}

// The same over the whole picture, which must have the same size.
inline QStringList PixelDifferences(TBitmap &got, TBitmap &want)
{
    if (got.Width() != want.Width() || got.Height() != want.Height())
        return {QStringLiteral("size %1x%2, want %3x%4")
                    .arg(got.Width())
                    .arg(got.Height())
                    .arg(want.Width())
                    .arg(want.Height())};
    return PixelDifferences(got, want, TRegion::CreateRectRgn(0, 0, want.Width(), want.Height()));
}
