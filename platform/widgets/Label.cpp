/*
 * Keeps the Windows-1251 caption and converts it to Unicode whenever it changes.
 */
#include "Label.h"

#include "Cp1251.h"

TLabel::TLabel(QWidget *parent) : QLabel(parent)
{
    setTextFormat(Qt::PlainText);
}

void TLabel::SetCaption(std::string_view caption)
{
    if (m_caption == caption)
        return;
    m_caption = caption;
    setText(TCp1251::ToUnicode(m_caption));
}
