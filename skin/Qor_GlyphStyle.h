#pragma once

#include "Qor_Persistent.h"

enum TQor_GlyphPosition
{
    gpLeft,
    gpRight,
    gpCenter,
    gpTop,
    gpBottom
};

// Where a button places its bitmap glyph.
class TQor_GlyphStyle : public TQor_Persistent
{
public:
    // Stored and notified like every setting; the button's painting does not consult it.
    bool Visible() const { return m_visible; }
    void SetVisible(bool visible) { assign(m_visible, visible); }
    TQor_GlyphPosition Position() const { return m_position; }
    void SetPosition(TQor_GlyphPosition position) { assign(m_position, position); }
    // Distance in pixels from the edge named by Position.
    int Margin() const { return m_margin; }
    void SetMargin(int margin) { assign(m_margin, margin); }

private:
    bool m_visible = true;
    TQor_GlyphPosition m_position = gpCenter;
    int m_margin = 0;
};
