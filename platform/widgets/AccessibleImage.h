#pragma once

#include <QAccessibleWidget>

class TImage;

// What assistive technology sees of a picture: a button with a press action that does what a
// click does, for a picture that reacts to a click; a graphic otherwise. Either is named by its
// hint (THint).
class TAccessibleImage : public QAccessibleWidget
{
public:
    // The factory Qt asks for every object: an interface for each picture, none for anything
    // else.
    static QAccessibleInterface *Create(const QString &className, QObject *object);

    QAccessible::Role role() const override;
    QStringList actionNames() const override;
    void doAction(const QString &actionName) override;

private:
    explicit TAccessibleImage(TImage *image);
    TImage *image() const;
    bool clickable() const;
};
