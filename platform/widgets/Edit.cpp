#include "Edit.h"

#include "Cp1251.h"

#include <QValidator>

namespace {

// Typed and pasted text the code page cannot hold is refused, as the other text boxes refuse it.
class TCp1251Validator : public QValidator
{
public:
    using QValidator::QValidator;

    State validate(QString &input, int &) const override
    {
        return TCp1251::CanHold(input) ? Acceptable : Invalid;
    }
};

} // namespace

TEdit::TEdit(QWidget *parent) : QLineEdit(parent)
{
    setValidator(new TCp1251Validator(this));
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
