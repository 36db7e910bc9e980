#include "NotificationSettings.h"

#include "AppLog.h"

#include <QFile>
#include <QSettings>
#include <QStandardPaths>

namespace {

// A value the user wrote and the program cannot take is passed over; the log says which.
void ignored(const char *key, const QString &value, const char *instead)
{
    qCWarning(lcSettings, "%s=%s is ignored: %s", key, qUtf8Printable(value), instead);
}

int minutes(const QSettings &file, const char *key, int least, int most, int otherwise)
{
    if (!file.contains(key))
        return otherwise;
    const QString text = file.value(key).toString().trimmed();
    bool number = false;
    const int value = text.toInt(&number);
    if (number && value >= least && value <= most)
        return value;
    ignored(key, text,
            qPrintable(QStringLiteral("not a whole number from %1 to %2; %3 holds")
                           .arg(least)
                           .arg(most)
                           .arg(otherwise)));
    return otherwise;
}

// Only the word false switches a setting off: anything else keeps the default, on.
bool switchedOn(const QSettings &file, const char *key)
{
    const QString text = file.value(key).toString().trimmed();
    if (file.contains(key) && text.compare("true", Qt::CaseInsensitive) != 0 &&
        text.compare("false", Qt::CaseInsensitive) != 0)
        ignored(key, text, "neither true nor false; it stays on");
    return text.compare("false", Qt::CaseInsensitive) != 0;
}

} // namespace

std::string TNotificationSettings::Path()
{
    return QFile::encodeName(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
                             "/VeskClock/VeskClock.conf")
        .toStdString();
}

// QSettings writes a file back only when a value was set, which never happens here: a damaged
// file stays as the user left it.
TNotificationSettings TNotificationSettings::Read(const std::string &path)
{
    const QSettings file(QFile::decodeName(path.c_str()), QSettings::IniFormat);
    TNotificationSettings settings;
    if (file.status() != QSettings::NoError) {
        qCWarning(lcSettings, "%s cannot be read (%s): the default settings hold", path.c_str(),
                  file.status() == QSettings::AccessError ? "no access" : "not a settings file");
        return settings;
    }
    settings.Sound = switchedOn(file, "Notification/Sound");
    settings.StartAtLogin = switchedOn(file, "StartAtLogin");
    settings.RingMinutes = minutes(file, "Notification/RingMinutes", 0, TRingController::MostMinutes,
                                   TRingController::DefaultMinutes);
    settings.SnoozeMinutes = minutes(file, "Notification/SnoozeMinutes", TSnoozeRule::LeastMinutes,
                                     TSnoozeRule::MostMinutes, TSnoozeRule::DefaultMinutes);
    return settings;
}
