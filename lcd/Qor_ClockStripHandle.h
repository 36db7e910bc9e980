#pragma once

#include "Component.h"

#include <memory>

class TBitmap;
class TClockStrip;

// The main window's handle on the clock strip: it creates the strip window once and keeps
// it for the rest of the program.
class TQor_ClockStripHandle : public TComponent
{
    Q_OBJECT
public:
    explicit TQor_ClockStripHandle(QObject *owner);
    ~TQor_ClockStripHandle() override;

    // Creates the strip with Image as its arrow picture and shows it with the clock running.
    // Later calls keep the strip there is.
    void CreateStrip(const TBitmap &Image);
    TClockStrip *Strip() const { return m_strip.get(); }

    // Draws the arrow picture in the display's dot style into Image (13 x 25 pixels): four
    // columns by eight rows of dots with a left-pointing arrowhead lit.
    static void DrawArrow(TBitmap &Image);

private:
    // A window of its own, not a child of the owner; it goes when the program does.
    std::unique_ptr<TClockStrip> m_strip;
};
