/*
 * Stands between QLineEdit's Unicode text and the program's Windows-1251 strings. A validator
 * checks input against the code page, while Text and SetText convert on the way out and in. The
 * constructor also attaches the focus frame.
 */
#include "Edit.h"

#include "AccessibleField.h"
#include "Cp1251.h"
#include "FieldFrame.h"

#include <QValidator>

namespace {

// Typed and pasted text the code page cannot hold is refused, as the other text boxes refuse it.
class TCp1251Validator : public QValidator
{
public:
    // The edit is the parent because setValidator takes no ownership.
    explicit TCp1251Validator(TEdit &edit) : QValidator(&edit), m_edit(edit) {}

    State validate(QString &input, int &) const override
    {
        if (TCp1251::CanHold(input))
            return Acceptable;
        // The handler runs inside Qt's validation, before Invalid is returned.
        if (m_edit.OnRefuse)
            m_edit.OnRefuse(&m_edit);
        return Invalid;
    }

private:
    TEdit &m_edit;
};

} // namespace

TEdit::TEdit(QWidget *parent) : QLineEdit(parent)
{
    TAccessibleField::Install();
    TFieldFrame::Attach(*this);
    setValidator(new TCp1251Validator(*this));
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
