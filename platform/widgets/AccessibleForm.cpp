#include "AccessibleForm.h"

#include "Form.h"

TAccessibleForm::TAccessibleForm(TForm *form) : QAccessibleWidget(form, form->AccessibleRole()) {}

QAccessibleInterface *TAccessibleForm::Create(const QString &, QObject *object)
{
    auto *form = qobject_cast<TForm *>(object);
    return form ? new TAccessibleForm(form) : nullptr;
}

const TForm *TAccessibleForm::form() const
{
    return static_cast<const TForm *>(widget());
}

// Qt keeps one interface per window: the role is asked of the form each time.
QAccessible::Role TAccessibleForm::role() const
{
    return form()->AccessibleRole();
}

// A window shown modally holds the others until it ends (TForm::ShowModal).
QAccessible::State TAccessibleForm::state() const
{
    QAccessible::State state = QAccessibleWidget::state();
    state.modal = form()->isModal();
    return state;
}
