#include "NotificationSettings.h"

#include <QFile>
#include <QSettings>
#include <QStandardPaths>

namespace {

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
    const QString sound = file.value("Notification/Sound").toString().trimmed();
    settings.Sound = sound.compare("false", Qt::CaseInsensitive) != 0;
    settings.RingMinutes = minutes(file, "Notification/RingMinutes", 0, TRingController::MostMinutes,
                                   TRingController::DefaultMinutes);
    settings.SnoozeMinutes = minutes(file, "Notification/SnoozeMinutes", TSnoozeRule::LeastMinutes,
                                     TSnoozeRule::MostMinutes, TSnoozeRule::DefaultMinutes);
    return settings;
}
