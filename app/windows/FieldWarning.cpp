#include "FieldWarning.h"

#include "Hint.h"
#include "Qor_AccessibleText.h"
#include "Qor_Panel.h"

void TFieldWarning::Show(TQor_Panel &panel, const std::string &warning, QWidget *field)
{
    Hide(panel);
    panel.InfoStyle().SetText(warning);
    // Screen readers keep the name they last read: a new warning is named anew before it shows.
    TQor_AccessibleText::TextChanged(panel);
    panel.show();
    m_field = field;
    if (field)
        THint::SetDescription(*field, warning);
    TQor_AccessibleText::Announce(panel);
}

void TFieldWarning::Hide(TQor_Panel &panel)
{
    panel.hide();
    if (m_field)
        THint::SetDescription(*m_field, "");
    m_field = nullptr;
}

void TFieldWarning::Withdraw(TQor_Panel &panel, const QWidget &field)
{
    if (m_field == &field)
        Hide(panel);
}
