#pragma once

#include <QObject>
#include <QtTest>

// A window's control by its name, as the window's description names it; a test that asks for a
// control the window does not have stops there.
template <class Control> Control &child(const QObject &window, const char *name)
{
    auto *control = window.findChild<Control *>(name);
    if (!control)
        qFatal("%s has no %s", qPrintable(window.objectName()), name);
    return *control;
}
