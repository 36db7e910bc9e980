#include "NotificationSettings.h"

#include <QFile>
#include <QSettings>
#include <QStandardPaths>

namespace {

// Only the word false switches a setting off: anything else keeps the default, on.
bool switchedOn(const QSettings &file, const char *key)
{
    return file.value(key).toString().trimmed().compare("false", Qt::CaseInsensitive) != 0;
}

int minutes(const QSettings &file, const char *key, int least, int most, int otherwise)
{
    bool number = false;
    const int value = file.value(key).toString().trimmed().toInt(&number);
    return number && value >= least && value <= most ? value : otherwise;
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
    if (file.status() != QSettings::NoError)
        return settings;
    settings.Sound = switchedOn(file, "Notification/Sound");
    settings.StartAtLogin = switchedOn(file, "StartAtLogin");
    settings.RingMinutes = minutes(file, "Notification/RingMinutes", 0, TRingController::MostMinutes,
                                   TRingController::DefaultMinutes);
    settings.SnoozeMinutes = minutes(file, "Notification/SnoozeMinutes", TSnoozeRule::LeastMinutes,
                                     TSnoozeRule::MostMinutes, TSnoozeRule::DefaultMinutes);
    return settings;
}
