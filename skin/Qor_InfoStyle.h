#pragma once

#include "Font.h"
#include "Qor_Persistent.h"

#include <string>

enum TQor_InfoPosition
{
    ipLeft,
    ipRight,
    ipCenter,
    ipTop,
    ipBottom
};

// The caption of a control: text (Windows-1251 bytes), font, placement and shortening.
class TQor_InfoStyle : public TQor_Persistent
{
public:
    const std::string &Text() const { return m_text; }
    void SetText(const std::string &text) { assign(m_text, text); }
    bool Visible() const { return m_visible; }
    void SetVisible(bool visible) { assign(m_visible, visible); }
    // Distance in pixels between the caption and the edge named by Position (not for ipCenter).
    int Margin() const { return m_margin; }
    void SetMargin(int margin) { assign(m_margin, margin); }
    TQor_InfoPosition Position() const { return m_position; }
    void SetPosition(TQor_InfoPosition position) { assign(m_position, position); }
    // The owned font; changing its attributes through this reference notifies nobody.
    TFont &Font() { return m_font; }
    const TFont &Font() const { return m_font; }
    // Copies the font's attributes and notifies every time, also when nothing differs.
    void SetFont(const TFont &font);
    // A caption wider than the control is shortened and ended with "...".
    bool Collapse() const { return m_collapse; }
    void SetCollapse(bool collapse) { assign(m_collapse, collapse); }

private:
    std::string m_text = "Information text";
    bool m_visible = true;
    int m_margin = 0;
    TQor_InfoPosition m_position = ipCenter;
    TFont m_font;
    bool m_collapse = false;
};
