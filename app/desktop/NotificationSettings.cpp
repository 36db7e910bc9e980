#include "NotificationSettings.h"

#include "AppLog.h"
#include "Qfs_File.h"
#include "Qfs_LockFile.h"
#include "Qfs_SafeSave.h"
#include "SettingsText.h"

#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <algorithm>
#include <array>
#include <chrono>
#include <mutex>

namespace {

constexpr const char *notificationGroup = "Notification";

// A value the user wrote and the program cannot take is passed over; the log says which.
void ignored(const char *key, const std::string &value, const std::string &instead)
{
    qCWarning(lcSettings, "%s=%s is ignored: %s", key, value.c_str(), instead.c_str());
}

int minutes(const TSettingsText &text, const char *key, int least, int most, int otherwise)
{
    const std::optional<std::string> value = text.Value(notificationGroup, key);
    if (!value)
        return otherwise;
    bool number = false;
    const int minutes = QString::fromStdString(*value).toInt(&number);
    if (number && minutes >= least && minutes <= most)
        return minutes;
    ignored(key, *value,
            "not a whole number from " + std::to_string(least) + " to " + std::to_string(most) + "; " +
                std::to_string(otherwise) + " holds");
    return otherwise;
}

// Only the word false switches a setting off: anything else keeps the default, on.
bool switchedOn(const TSettingsText &text, const char *group, const char *key)
{
    const std::optional<std::string> value = text.Value(group, key);
    if (!value)
        return true;
    const QString word = QString::fromStdString(*value);
    if (word.compare("false", Qt::CaseInsensitive) == 0)
        return false;
    if (word.compare("true", Qt::CaseInsensitive) != 0)
        ignored(key, *value, "neither true nor false; it stays on");
    return true;
}

const char *boolText(bool on)
{
    return on ? "true" : "false";
}

// A key of the file and the text of its value in the settings.
struct TKey
{
    const char *Group;
    const char *Name;
    std::string (*Text)(const TNotificationSettings &);
};

// The keys a save writes, in the order a new file lists them.
const std::array keys{
    TKey{"", "StartAtLogin",
         [](const TNotificationSettings &s) -> std::string { return boolText(s.StartAtLogin); }},
    TKey{notificationGroup, "Sound",
         [](const TNotificationSettings &s) -> std::string { return boolText(s.Sound); }},
    TKey{notificationGroup, "RingMinutes",
         [](const TNotificationSettings &s) { return std::to_string(s.RingMinutes); }},
    TKey{notificationGroup, "SnoozeMinutes",
         [](const TNotificationSettings &s) { return std::to_string(s.SnoozeMinutes); }},
};

// Two saves of the file take turns; a save waits this long for the other one to end.
constexpr std::chrono::milliseconds lockPatience{2000};

// The bytes of the file as they are now.
struct TFileBytes
{
    TNotificationSettings::TFileState State = TNotificationSettings::TFileState::Missing;
    std::string Problem{};
    std::string Bytes{};
};

TFileBytes readFile(const std::string &path)
{
    using TFileState = TNotificationSettings::TFileState;
    const QString name = QFile::decodeName(path.c_str());
    const QFileInfo info(name);
    if (!info.exists())
        return {};
    if (info.isDir())
        return {TFileState::Unreadable, "a folder stands in its place"};
    QFile file(name);
    if (!file.open(QIODevice::ReadOnly))
        return {TFileState::Unreadable, file.errorString().toStdString()};
    return {.State = TFileState::Read, .Bytes = file.readAll().toStdString()};
}

std::string fileName(const std::string &path)
{
    return QFileInfo(QFile::decodeName(path.c_str())).fileName().toStdString();
}

// Written as the alarm list's stray bytes are: beside the file, then put in its place.
std::string writeFile(const std::string &path, const std::string &bytes)
{
    TQfs_File file;
    file.SetOverwrite(true);
    const TQfs_Result written = TQfs_SafeSave(file).Replace(path, {bytes});
    return written ? std::string() : fileName(path) + " cannot be written: " + written.Reason();
}

} // namespace

std::string TNotificationSettings::Path()
{
    return QFile::encodeName(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
                             "/VeskClock/VeskClock.conf")
        .toStdString();
}

TNotificationSettings::TLoaded TNotificationSettings::Load(const std::string &path)
{
    const TFileBytes file = readFile(path);
    if (file.State == TFileState::Missing)
        return {};
    const TSettingsText text(file.Bytes);
    TLoaded loaded{.State = file.State, .Problem = file.Problem};
    if (const int line = text.DamagedLine(); line > 0 && file.State == TFileState::Read)
        loaded = {.State = TFileState::Damaged, .Problem = "damaged at line " + std::to_string(line)};
    if (loaded.State != TFileState::Read) {
        qCWarning(lcSettings, "%s cannot be read (%s): the default settings hold", path.c_str(),
                  loaded.Problem.c_str());
        return loaded;
    }
    TNotificationSettings &settings = loaded.Settings;
    settings.Sound = switchedOn(text, notificationGroup, "Sound");
    settings.StartAtLogin = switchedOn(text, "", "StartAtLogin");
    settings.RingMinutes =
        minutes(text, "RingMinutes", 0, TRingController::MostMinutes, TRingController::DefaultMinutes);
    settings.SnoozeMinutes = minutes(text, "SnoozeMinutes", TSnoozeRule::LeastMinutes,
                                     TSnoozeRule::MostMinutes, TSnoozeRule::DefaultMinutes);
    return loaded;
}

TNotificationSettings TNotificationSettings::Read(const std::string &path)
{
    return Load(path).Settings;
}

std::optional<std::string> TNotificationSettings::Refusal() const
{
    if (SnoozeMinutes < TSnoozeRule::LeastMinutes || SnoozeMinutes > TSnoozeRule::MostMinutes)
        return "Snooze: " + std::to_string(TSnoozeRule::LeastMinutes) + " to " +
               std::to_string(TSnoozeRule::MostMinutes) + " minutes";
    if (RingMinutes < 0 || RingMinutes > TRingController::MostMinutes)
        return "Ring time: 0 to " + std::to_string(TRingController::MostMinutes) + " minutes";
    return std::nullopt;
}

std::string TNotificationSettings::Save(const std::string &path, const TNotificationSettings &settings,
                                        const std::optional<TNotificationSettings> &shown)
{
    if (const std::optional<std::string> refusal = settings.Refusal())
        return *refusal;
    const auto changed = [&](const TKey &key) { return !shown || key.Text(*shown) != key.Text(settings); };
    if (std::ranges::none_of(keys, changed))
        return {};
    TQfs_LockFile lock(path);
    if (!lock.try_lock_for(lockPatience))
        return fileName(path) + " is being saved by another program: nothing is saved";
    const std::lock_guard hold(lock, std::adopt_lock);
    const TFileBytes file = readFile(path);
    if (file.State == TFileState::Unreadable)
        return fileName(path) + " cannot be read (" + file.Problem + "): nothing is saved";
    TSettingsText text(file.Bytes);
    // None of a damaged file's values was taken: the window showed the defaults for all of them.
    const bool damaged = text.DamagedLine() > 0;
    if (damaged) {
        if (const std::string failure = writeFile(path + ".damaged", file.Bytes); !failure.empty())
            return failure;
        text.DropDamagedLines();
    }
    for (const TKey &key : keys)
        if (damaged || changed(key))
            text.Set(key.Group, key.Name, key.Text(settings));
    return writeFile(path, text.Text());
}
