#pragma once

#include <QAccessibleWidget>

class TForm;

// What assistive technology sees of a window of the program: the role its form gives
// (TForm::AccessibleRole), and the modal state while it is shown modally.
class TAccessibleForm : public QAccessibleWidget
{
public:
    // The factory Qt asks for every object: an interface for each form, none for anything else.
    static QAccessibleInterface *Create(const QString &className, QObject *object);

    QAccessible::Role role() const override;
    QAccessible::State state() const override;

private:
    explicit TAccessibleForm(TForm *form);
    const TForm *form() const;
};
