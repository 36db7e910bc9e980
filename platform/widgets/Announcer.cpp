#include "Announcer.h"

#include "Cp1251.h"

#include <QAccessible>
#include <QAccessibleWidget>

namespace {

// Screen readers see the announcer as a notification named by its words.
QAccessibleInterface *createAccessible(const QString &className, QObject *object)
{
    if (className != QLatin1String("TAnnouncer"))
        return nullptr;
    return new QAccessibleWidget(static_cast<QWidget *>(object), QAccessible::Notification);
}

} // namespace

TAnnouncer::TAnnouncer(QWidget &window) : QWidget(&window)
{
    [[maybe_unused]] static const bool installed = [] {
        QAccessible::installFactory(&createAccessible);
        return true;
    }();
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    setGeometry(0, 0, 1, 1);
    hide();
}

// A notification is spoken as it appears: the words are named before it shows again.
void TAnnouncer::Say(const std::string &words)
{
    hide();
    setAccessibleName(TCp1251::ToUnicode(words));
    show();
}
