#pragma once

#include "Color.h"
#include "Qor_Persistent.h"

// All stored settings of a frame style, as a window table lists them.
struct TQor_BorderStyleValues
{
    bool Top = true;
    bool Bottom = true;
    bool Left = true;
    bool Right = true;
    TColor Color = clBlack;
    bool Visible = true;
    int Width = 1;
    friend bool operator==(const TQor_BorderStyleValues &, const TQor_BorderStyleValues &) = default;
};

// The frame of a fill style: which sides of a square frame are drawn, its colour, and the
// thickness of a rounded frame.
class TQor_BorderStyle : public TQor_Persistent
{
public:
    bool Top() const { return m_values.Top; }
    void SetTop(bool top) { assign(m_values.Top, top); }
    bool Bottom() const { return m_values.Bottom; }
    void SetBottom(bool bottom) { assign(m_values.Bottom, bottom); }
    bool Left() const { return m_values.Left; }
    void SetLeft(bool left) { assign(m_values.Left, left); }
    bool Right() const { return m_values.Right; }
    void SetRight(bool right) { assign(m_values.Right, right); }
    TColor Color() const { return m_values.Color; }
    void SetColor(TColor color) { assign(m_values.Color, color); }
    bool Visible() const { return m_values.Visible; }
    void SetVisible(bool visible) { assign(m_values.Visible, visible); }
    int Width() const { return m_values.Width; }
    void SetWidth(int width) { assign(m_values.Width, width); }

    const TQor_BorderStyleValues &Values() const { return m_values; }
    // Runs the setters in declaration order, as loading a stored window does.
    void Apply(const TQor_BorderStyleValues &values);

private:
    TQor_BorderStyleValues m_values;
};
