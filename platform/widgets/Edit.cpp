#include "Edit.h"

#include "Cp1251.h"

TEdit::TEdit(QWidget *parent) : QLineEdit(parent)
{
    connect(this, &QLineEdit::textChanged, this, [this] {
        if (OnChange)
            OnChange(this);
    });
}

std::string TEdit::Text() const
{
    return TCp1251::FromUnicodeLossy(text());
}

void TEdit::SetText(std::string_view text)
{
    setText(TCp1251::ToUnicode(text));
}
