#include "AccessibleImage.h"

#include "Image.h"

TAccessibleImage::TAccessibleImage(TImage *image) : QAccessibleWidget(image, QAccessible::Graphic) {}

QAccessibleInterface *TAccessibleImage::Create(const QString &, QObject *object)
{
    auto *image = qobject_cast<TImage *>(object);
    return image ? new TAccessibleImage(image) : nullptr;
}

TImage *TAccessibleImage::image() const
{
    return static_cast<TImage *>(widget());
}

bool TAccessibleImage::clickable() const
{
    return bool(image()->OnClick);
}

QAccessible::Role TAccessibleImage::role() const
{
    return clickable() ? QAccessible::Button : QAccessible::Graphic;
}

QStringList TAccessibleImage::actionNames() const
{
    if (!clickable() || !widget()->isEnabled())
        return {};
    return {pressAction()};
}

// Once the caller is answered, as a click comes from the event loop: what the click opens may
// take its time.
void TAccessibleImage::doAction(const QString &actionName)
{
    if (actionName == pressAction() && clickable())
        QMetaObject::invokeMethod(image(), &TImage::Click, Qt::QueuedConnection);
}
