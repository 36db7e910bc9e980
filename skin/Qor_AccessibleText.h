#pragma once

#include <QAccessibleWidget>

class TQor_CustomControl;

// What assistive technology sees of a skinned control that only shows a text: a static text, or
// an alert that a screen reader speaks as it appears, named by the text it shows. Controls are
// left out until they are given one of the two roles, and while they react to a press.
class TQor_AccessibleText : public QAccessibleWidget
{
public:
    // The control shows its text to screen readers in this role, QAccessible::StaticText or
    // QAccessible::AlertMessage.
    static void SetRole(TQor_CustomControl &control, QAccessible::Role role);
    // The control's text, shown anew, is spoken at once: an alert that appears.
    static void Announce(TQor_CustomControl &control);
    // The control's text changed where it stands: a screen reader that follows it hears the new.
    static void TextChanged(TQor_CustomControl &control);

    QString text(QAccessible::Text t) const override;

private:
    TQor_AccessibleText(TQor_CustomControl *control, QAccessible::Role role);
    // The factory Qt asks for every object: an interface for each control given a role.
    static QAccessibleInterface *create(const QString &className, QObject *object);
};
