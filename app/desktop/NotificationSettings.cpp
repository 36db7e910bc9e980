/*
 * Reads the program's settings from a text file and writes changes back into it. Load parses the
 * file's bytes and takes each key on its own, so one bad value falls back to its default while the
 * others hold, but a damaged line gives up all of them. Save checks the ranges first, then takes
 * the lock, reads the file again and sets the keys whose text differs from what was shown. The two
 * sides meet in the key names and value texts, so a key added to one needs the other.
 */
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
#include <cctype>
#include <chrono>
#include <mutex>

namespace {

constexpr const char *notificationGroup = "Notification";

// A value the user wrote and the program cannot take is passed over; the log says which.
void ignored(const char *key, const std::string &value, const std::string &instead)
{
    qCWarning(lcSettings, "%s=%s is ignored: %s", key, value.c_str(), instead.c_str());
}

// Both bounds count as valid, and a number outside them is not clamped: RingMinutes=-1 gives the
// default, not 0. Empty text and a number too large for int fail in toInt and end the same way.
int wholeNumber(const TSettingsText &text, const char *key, int least, int most, int otherwise)
{
    const std::optional<std::string> value = text.Value(notificationGroup, key);
    if (!value)
        return otherwise;
    bool isNumber = false;
    const int number = QString::fromStdString(*value).toInt(&isNumber);
    if (isNumber && number >= least && number <= most)
        return number;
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

// Sound is a switch, or the sound the switch on plays.
void readSound(const TSettingsText &text, TNotificationSettings &settings)
{
    // The words true and false are tested before the name, because IsSoundName would accept both
    // of them as names.
    const std::optional<std::string> value = text.Value(notificationGroup, "Sound");
    if (!value)
        return;
    const QString word = QString::fromStdString(*value);
    if (word.compare("false", Qt::CaseInsensitive) == 0)
        settings.Sound = false;
    else if (word.compare("true", Qt::CaseInsensitive) == 0)
        settings.SoundName.clear();
    else if (TNotificationSettings::IsSoundName(*value))
        settings.SoundName = *value;
    else
        ignored("Sound", *value,
                "neither true, false, a sound's name nor a file's absolute path; the alarm sound holds");
}

std::string soundText(const TNotificationSettings &settings)
{
    // One key holds both the switch and the name, so a chosen name is not written while the sound
    // is off.
    if (!settings.Sound)
        return "false";
    return settings.SoundName.empty() ? "true" : settings.SoundName;
}

// A key of the file and the text of its value in the settings.
struct TKey
{
    // Group and Name must match what Load asks for, or a saved value would not be read back.
    const char *Group;
    const char *Name;
    // Save both compares and writes this text, so two settings with the same text count as
    // unchanged.
    std::string (*Text)(const TNotificationSettings &);
};

// The keys a save writes, in the order a new file lists them.
const std::array keys{
    TKey{"", "StartAtLogin",
         [](const TNotificationSettings &s) -> std::string { return boolText(s.StartAtLogin); }},
    TKey{notificationGroup, "Sound", soundText},
    TKey{notificationGroup, "Volume",
         [](const TNotificationSettings &s) { return std::to_string(s.Volume); }},
    TKey{notificationGroup, "RiseSeconds",
         [](const TNotificationSettings &s) { return std::to_string(s.RiseSeconds); }},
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
    // Missing is the default so that readFile can return an empty value for it; Problem is filled
    // for Unreadable alone, and Bytes for Read alone.
    TNotificationSettings::TFileState State = TNotificationSettings::TFileState::Missing;
    std::string Problem{};
    std::string Bytes{};
};

TFileBytes readFile(const std::string &path)
{
    using TFileState = TNotificationSettings::TFileState;
    const QString name = QFile::decodeName(path.c_str());
    const QFileInfo info(name);
    // A symbolic link whose target is gone counts as missing too.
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
    // An empty string means success; Save passes this convention on to its own callers.
    return written ? std::string() : fileName(path) + " cannot be written: " + written.Reason();
}

} // namespace

std::string TNotificationSettings::Path()
{
    // The generic location does not depend on the application's name as Qt knows it. The path is
    // kept as encoded bytes, which readFile decodes again.
    return QFile::encodeName(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
                             "/VeskClock/VeskClock.conf")
        .toStdString();
}

TNotificationSettings::TLoaded TNotificationSettings::Load(const std::string &path)
{
    const TFileBytes file = readFile(path);
    // Having no file yet is normal: the defaults hold and nothing is logged.
    if (file.State == TFileState::Missing)
        return {};
    const TSettingsText text(file.Bytes);
    TLoaded loaded{.State = file.State, .Problem = file.Problem};
    // The check for Read keeps an unreadable file from being reported as damaged. DamagedLine
    // gives 0 or less for a file without damage.
    if (const int line = text.DamagedLine(); line > 0 && file.State == TFileState::Read)
        loaded = {.State = TFileState::Damaged, .Problem = "damaged at line " + std::to_string(line)};
    if (loaded.State != TFileState::Read) {
        qCWarning(lcSettings, "%s cannot be read (%s): the default settings hold", path.c_str(),
                  loaded.Problem.c_str());
        // Settings has not been touched up to here, so the caller gets the defaults along with the
        // state and the reason.
        return loaded;
    }
    TNotificationSettings &settings = loaded.Settings;
    readSound(text, settings);
    settings.StartAtLogin = switchedOn(text, "", "StartAtLogin");
    settings.Volume = wholeNumber(text, "Volume", LeastVolume, MostVolume, MostVolume);
    settings.RiseSeconds =
        wholeNumber(text, "RiseSeconds", 0, TRiseCurve::MostSeconds, TRiseCurve::DefaultSeconds);
    settings.RingMinutes =
        wholeNumber(text, "RingMinutes", 0, TRingController::MostMinutes, TRingController::DefaultMinutes);
    settings.SnoozeMinutes = wholeNumber(text, "SnoozeMinutes", TSnoozeRule::LeastMinutes,
                                         TSnoozeRule::MostMinutes, TSnoozeRule::DefaultMinutes);
    return loaded;
}

TNotificationSettings TNotificationSettings::Read(const std::string &path)
{
    // Drops the state and the reason: a caller who must tell defaults from a failed read needs
    // Load.
    return Load(path).Settings;
}

// Names the first setting out of range, or nothing when all can be saved. The bounds are those
// Load applies, so a number that passes here is not ignored at the next read. An empty SoundName
// passes, as it is written as true.
std::optional<std::string> TNotificationSettings::Refusal() const
{
    if (SnoozeMinutes < TSnoozeRule::LeastMinutes || SnoozeMinutes > TSnoozeRule::MostMinutes)
        return "Snooze: " + std::to_string(TSnoozeRule::LeastMinutes) + " to " +
               std::to_string(TSnoozeRule::MostMinutes) + " minutes";
    if (RingMinutes < 0 || RingMinutes > TRingController::MostMinutes)
        return "Ring time: 0 to " + std::to_string(TRingController::MostMinutes) + " minutes";
    if (Volume < LeastVolume || Volume > MostVolume)
        return "Volume: " + std::to_string(LeastVolume) + " to " + std::to_string(MostVolume) + " percent";
    if (RiseSeconds < 0 || RiseSeconds > TRiseCurve::MostSeconds)
        return "Rise: 0 to " + std::to_string(TRiseCurve::MostSeconds) + " seconds";
    if (!SoundName.empty() && !IsSoundName(SoundName))
        return "Sound: a sound's name or a file's absolute path";
    return std::nullopt;
}

std::string TNotificationSettings::Save(const std::string &path, const TNotificationSettings &settings,
                                        const std::optional<TNotificationSettings> &shown)
{
    // Comes before the lock and the file, so refused settings leave the disk untouched.
    if (const std::optional<std::string> refusal = settings.Refusal())
        return *refusal;
    // With Volume shown as 80 and now 60, and the rest equal, only Volume is written, and a
    // RingMinutes another program changed meanwhile survives. Without shown, every key counts as
    // changed.
    const auto changed = [&](const TKey &key) { return !shown || key.Text(*shown) != key.Text(settings); };
    // Nothing changed means success without locking or writing, even when the file is damaged.
    if (std::ranges::none_of(keys, changed))
        return {};
    TQfs_LockFile lock(path);
    if (!lock.try_lock_for(lockPatience))
        return fileName(path) + " is being saved by another program: nothing is saved";
    // The lock is already held here; the guard only adopts it, to release it on every return
    // below.
    const std::lock_guard hold(lock, std::adopt_lock);
    // Read again under the lock, since another save may have ended during the wait and its values
    // must not be lost.
    const TFileBytes file = readFile(path);
    // Writing now would replace contents nobody could read. A missing file goes on with empty
    // bytes and is created.
    if (file.State == TFileState::Unreadable)
        return fileName(path) + " cannot be read (" + file.Problem + "): nothing is saved";
    TSettingsText text(file.Bytes);
    // None of a damaged file's values was taken: the window showed the defaults for all of them.
    const bool damaged = text.DamagedLine() > 0;
    if (damaged) {
        // The copy must succeed before any line is dropped; if it fails, the damaged file stays as
        // it was.
        if (const std::string failure = writeFile(path + ".damaged", file.Bytes); !failure.empty())
            return failure;
        text.DropDamagedLines();
    }
    // After damage every key is written, changed or not, so that the file holds what the user saw
    // and not old values from its intact lines.
    for (const TKey &key : keys)
        if (damaged || changed(key))
            text.Set(key.Group, key.Name, key.Text(settings));
    return writeFile(path, text.Text());
}

// A theme's sound names are file names without their extension: letters, digits, '-', '_', '.'.
bool TNotificationSettings::IsSoundName(const std::string &text)
{
    // A lone slash names no file, and a line break would split the value over two lines of the
    // settings file. Whether the file exists is not checked here.
    if (text.starts_with('/'))
        return text.size() > 1 && text.find('\n') == std::string::npos;
    // The test for empty text must come first, as front() needs a character. The limit of 64
    // counts bytes. A relative path such as sounds/bell fails on its slash, while bell.oga passes
    // as a name.
    return !text.empty() && text.size() <= 64 && text.front() != '.' &&
           std::all_of(text.begin(), text.end(),
                       [](unsigned char c) { return std::isalnum(c) || c == '-' || c == '_' || c == '.'; });
}
