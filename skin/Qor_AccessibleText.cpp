#include "Qor_AccessibleText.h"

#include "Cp1251.h"
#include "Qor_CustomControl.h"

namespace {

// Where a control keeps the role it was given, so that the factory finds it.
constexpr const char *RoleProperty = "qorAccessibleRole";

} // namespace

TQor_AccessibleText::TQor_AccessibleText(TQor_CustomControl *control, QAccessible::Role role)
    : QAccessibleWidget(control, role)
{}

void TQor_AccessibleText::SetRole(TQor_CustomControl &control, QAccessible::Role role)
{
    [[maybe_unused]] static const bool installed = [] {
        QAccessible::installFactory(&TQor_AccessibleText::create);
        return true;
    }();
    control.setProperty(RoleProperty, int(role));
}

void TQor_AccessibleText::Announce(TQor_CustomControl &control)
{
    QAccessibleEvent alert(&control, QAccessible::Alert);
    QAccessible::updateAccessibility(&alert);
}

// The name is the text: the bridge to AT-SPI passes a changed name on.
void TQor_AccessibleText::TextChanged(TQor_CustomControl &control)
{
    QAccessibleEvent changed(&control, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&changed);
}

QAccessibleInterface *TQor_AccessibleText::create(const QString &, QObject *object)
{
    auto *control = qobject_cast<TQor_CustomControl *>(object);
    // A control that reacts to a press is a button at that time, whatever it shows.
    if (!control || control->PressReaction() || !control->property(RoleProperty).isValid())
        return nullptr;
    return new TQor_AccessibleText(control, QAccessible::Role(control->property(RoleProperty).toInt()));
}

QString TQor_AccessibleText::text(QAccessible::Text t) const
{
    if (t != QAccessible::Name || !widget()->accessibleName().isEmpty())
        return QAccessibleWidget::text(t);
    return TCp1251::ToUnicode(static_cast<const TQor_CustomControl *>(widget())->InfoStyle().Text());
}
