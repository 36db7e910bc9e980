#pragma once

#include <QAccessibleActionInterface>
#include <QAccessibleWidget>

class TQor_CustomControl;

// What assistive technology sees of a skinned button: a push button, or a check box with its
// checked state for a button that switches something on and off, named by its hint or else by
// its caption, with a press action that does what a click does.
class TQor_AccessibleButton : public QAccessibleWidget
{
public:
    explicit TQor_AccessibleButton(TQor_CustomControl *control);

    // The factory Qt asks for every object: an interface for each skinned control that is a
    // button, none for anything else.
    static QAccessibleInterface *Create(const QString &className, QObject *object);

    QAccessible::Role role() const override;
    QAccessible::State state() const override;
    QString text(QAccessible::Text t) const override;
    QStringList actionNames() const override;
    void doAction(const QString &actionName) override;
    QStringList keyBindingsForAction(const QString &actionName) const override;

private:
    TQor_CustomControl *control() const;
    bool isSwitch() const;
};
