#pragma once

#include "Object.h"

#include <QObject>

// A non-visual part of a window (a styler, a file component). Its owner frees it; a window
// calls Loaded once all of its parts are built and their settings applied.
class TComponent : public QObject, public TObject
{
    Q_OBJECT
public:
    explicit TComponent(QObject *owner) : QObject(owner) {}
    virtual void Loaded() {}
};
