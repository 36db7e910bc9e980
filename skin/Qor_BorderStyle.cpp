/*
 * Loads a whole set of frame settings by passing each through its setter.
 */
#include "Qor_BorderStyle.h"

void TQor_BorderStyle::Apply(const TQor_BorderStyleValues &values)
{
    SetTop(values.Top);
    SetBottom(values.Bottom);
    SetLeft(values.Left);
    SetRight(values.Right);
    SetColor(values.Color);
    SetVisible(values.Visible);
    SetWidth(values.Width);
}
