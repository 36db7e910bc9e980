/*
 * Converts Windows-1251 texts to Unicode for a widget's tooltip and accessibility properties.
 */
#include "Hint.h"

#include "Cp1251.h"

#include <QWidget>

void THint::Set(QWidget &control, const std::string &hint)
{
    control.setToolTip(TCp1251::ToUnicode(hint));
    // This replaces the name, so a differing SetName must come after Set.
    SetName(control, hint);
}

void THint::SetName(QWidget &control, const std::string &name)
{
    control.setAccessibleName(TCp1251::ToUnicode(name));
}

void THint::SetDescription(QWidget &control, const std::string &description)
{
    control.setAccessibleDescription(TCp1251::ToUnicode(description));
}
