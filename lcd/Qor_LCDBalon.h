#pragma once

#include "Component.h"

#include <memory>

class TBitmap;
class TLCDBalon;

// The main window's handle on the clock strip: it creates the strip window once and keeps
// it for the rest of the program.
class TQor_LCDBalon : public TComponent
{
    Q_OBJECT
public:
    explicit TQor_LCDBalon(QObject *owner);
    ~TQor_LCDBalon() override;

    // Creates the strip with Image as its arrow picture and shows it with the clock running.
    // Later calls keep the strip there is.
    void CreateBalon(const TBitmap &Image);
    TLCDBalon *Balon() const { return m_balon.get(); }

    // Draws the arrow picture in the display's dot style into Image (13 x 25 pixels): four
    // columns by eight rows of dots with a left-pointing arrowhead lit.
    static void DrawArrow(TBitmap &Image);

private:
    // A window of its own, not a child of the owner; it goes when the program does.
    std::unique_ptr<TLCDBalon> m_balon;
};
