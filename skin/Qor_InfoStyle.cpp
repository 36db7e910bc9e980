/*
 * Replaces the caption font before notifying, so OnChange handlers see the new one.
 */
#include "Qor_InfoStyle.h"

void TQor_InfoStyle::SetFont(const TFont &font)
{
    m_font = font;
    Changed();
}
