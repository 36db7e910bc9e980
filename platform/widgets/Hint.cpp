#include "Hint.h"

#include "Cp1251.h"

#include <QWidget>

void THint::Set(QWidget &control, const std::string &hint)
{
    const QString text = TCp1251::ToUnicode(hint);
    control.setToolTip(text);
    control.setAccessibleName(text);
}
