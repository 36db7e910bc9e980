/*
 * Presents a pressable skinned control to assistive technology through Qt's accessibility
 * interface. Create admits a control only while it reacts to presses; role, state and name are
 * then worked out from the widget at each query, so nothing is cached here. The one action goes
 * the other way, as a queued call of the control's Press.
 */
#include "Qor_AccessibleButton.h"

#include "Cp1251.h"
#include "Qor_Button.h"
#include "Qor_CustomControl.h"

#include <QPointer>

TQor_AccessibleButton::TQor_AccessibleButton(TQor_CustomControl *control)
    : QAccessibleWidget(control, QAccessible::Button)
{}

QAccessibleInterface *TQor_AccessibleButton::Create(const QString &, QObject *object)
{
    auto *control = qobject_cast<TQor_CustomControl *>(object);
    if (!control || !control->PressReaction())
        return nullptr;
    return new TQor_AccessibleButton(control);
}

TQor_CustomControl *TQor_AccessibleButton::control() const
{
    return static_cast<TQor_CustomControl *>(widget());
}

bool TQor_AccessibleButton::isSwitch() const
{
    // A pressable control need not be a TQor_Button; one of another class is no switch and stays a
    // plain button.
    const auto *button = qobject_cast<const TQor_Button *>(widget());
    return button && button->Checkable();
}

QAccessible::Role TQor_AccessibleButton::role() const
{
    return isSwitch() ? QAccessible::CheckBox : QAccessible::Button;
}

QAccessible::State TQor_AccessibleButton::state() const
{
    QAccessible::State state = QAccessibleWidget::state();
    if (isSwitch()) {
        state.checkable = true;
        state.checked = static_cast<const TQor_Button *>(widget())->Checked();
    }
    state.pressed = control()->Pressed();
    return state;
}

QString TQor_AccessibleButton::text(QAccessible::Text t) const
{
    const QString text = QAccessibleWidget::text(t);
    // A hidden caption gives no name, since it may still hold a default such as "Qor button".
    if (t != QAccessible::Name || !text.isEmpty() || !control()->InfoStyle().Visible())
        return text;
    return TCp1251::ToUnicode(control()->InfoStyle().Text());
}

QStringList TQor_AccessibleButton::actionNames() const
{
    if (!widget()->isEnabled())
        return {};
    return {pressAction()};
}

// Once the caller is answered: a click may open a modal window, which would hold the answer
// back until it closes.
void TQor_AccessibleButton::doAction(const QString &actionName)
{
    if (actionName != pressAction())
        return;
    // Reads null once the control is destroyed, which may happen before the queued call runs.
    const QPointer<TQor_CustomControl> target(control());
    QMetaObject::invokeMethod(
        target,
        [target] {
            if (target)
                target->Press();
        },
        Qt::QueuedConnection);
}

QStringList TQor_AccessibleButton::keyBindingsForAction(const QString &actionName) const
{
    if (actionName == pressAction())
        return {QStringLiteral("Space")};
    return {};
}
