#include "LoginStart.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QStandardPaths>
#include <QString>

namespace {

// A desktop entry's string values escape the backslash.
std::string escapedValue(const std::string &text)
{
    std::string value;
    for (const char c : text) {
        if (c == '\\')
            value += '\\';
        value += c;
    }
    return value;
}

// One quoted argument of Exec: the quoting escapes four characters with a backslash, and a
// percent sign would start a field code.
std::string quotedArgument(const std::string &text)
{
    std::string argument = "\"";
    for (const char c : text) {
        if (c == '"' || c == '`' || c == '$' || c == '\\')
            argument += '\\';
        if (c == '%')
            argument += '%';
        argument += c;
    }
    return argument + '"';
}

bool fitsAnEntry(const std::string &path)
{
    for (const unsigned char c : path) {
        if (c < 0x20 || c == 0x7f)
            return false;
    }
    return QUtf8StringView(path).isValidUtf8();
}

std::optional<QByteArray> readEntry(const QString &path)
{
    QFile file(path);
    if (!file.exists())
        return std::nullopt;
    // An entry that cannot be read is nobody's to touch: it counts as the user's.
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    return file.readAll();
}

// The keys of the [Desktop Entry] group that decide whose the entry is and whether it starts.
TLoginStart::TState stateOf(const QByteArray &entry)
{
    bool inMainGroup = false;
    bool own = false;
    for (const QByteArray &rawLine : entry.split('\n')) {
        const QByteArray line = rawLine.trimmed();
        if (line.startsWith('[')) {
            inMainGroup = line == "[Desktop Entry]";
            continue;
        }
        const qsizetype equals = line.indexOf('=');
        if (!inMainGroup || equals < 0)
            continue;
        const QByteArray key = line.left(equals).trimmed();
        const QByteArray value = line.mid(equals + 1).trimmed();
        if ((key == "Hidden" && value == "true") || (key == "X-GNOME-Autostart-enabled" && value == "false"))
            return TLoginStart::TState::Disabled;
        own = own || (key == TLoginStart::OwnKey && value == "true");
    }
    return own ? TLoginStart::TState::Own : TLoginStart::TState::Users;
}

TLoginStart::TState stateOf(const std::optional<QByteArray> &entry)
{
    return entry ? stateOf(*entry) : TLoginStart::TState::None;
}

QString entryPath(const std::string &folder)
{
    return QFile::decodeName(folder.c_str()) + '/' + TLoginStart::EntryName;
}

// The new entry is written beside the old one and then put in its place: a login never finds
// half an entry.
TLoginStart::TResult write(const std::string &folder, const std::string &entry)
{
    const QString path = entryPath(folder);
    if (!QDir().mkpath(QFile::decodeName(folder.c_str())))
        return {TLoginStart::TOutcome::Failed, "cannot make the folder " + folder};
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) ||
        file.write(entry.data(), qint64(entry.size())) != qint64(entry.size()) || !file.commit())
        return {TLoginStart::TOutcome::Failed, "cannot write " + QFile::encodeName(path).toStdString() +
                                                   ": " + file.errorString().toStdString()};
    return {TLoginStart::TOutcome::Written};
}

TLoginStart::TResult remove(const std::string &folder)
{
    QFile file(entryPath(folder));
    if (!file.remove())
        return {TLoginStart::TOutcome::Failed, "cannot remove " +
                                                   QFile::encodeName(file.fileName()).toStdString() + ": " +
                                                   file.errorString().toStdString()};
    return {TLoginStart::TOutcome::Removed};
}

} // namespace

std::string TLoginStart::Folder()
{
    return QFile::encodeName(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
                             "/autostart")
        .toStdString();
}

TLoginStart::TState TLoginStart::State(const std::string &folder)
{
    return stateOf(readEntry(entryPath(folder)));
}

TLoginStart::TResult TLoginStart::Bring(const TWish &wish)
{
    const std::optional<QByteArray> existing = readEntry(entryPath(wish.Folder));
    const TState state = stateOf(existing);
    if (!wish.StartAtLogin)
        return state == TState::Own ? remove(wish.Folder) : TResult{};
    if (state == TState::Users || state == TState::Disabled || (state == TState::None && !wish.AlarmOn))
        return {};
    const std::optional<std::string> wanted = Entry(wish.Executable);
    if (!wanted)
        return {TOutcome::Failed, "the path " + wish.Executable + " cannot stand in a desktop entry"};
    if (state == TState::Own && *existing == QByteArray::fromStdString(*wanted))
        return {};
    return write(wish.Folder, *wanted);
}

// No --show: the login starts the clock strip alone, as a start without options does.
std::optional<std::string> TLoginStart::Entry(const std::string &executable)
{
    if (!fitsAnEntry(executable))
        return std::nullopt;
    return "[Desktop Entry]\n"
           "Type=Application\n"
           "Name=VeskClock\n"
           "Comment=Starts the alarm clock at login while an alarm is on\n"
           "Exec=" +
           escapedValue(quotedArgument(executable)) +
           "\n"
           "TryExec=" +
           escapedValue(executable) +
           "\n"
           "Icon=veskclock\n"
           "Terminal=false\n"
           "StartupNotify=false\n" +
           OwnKey + "=true\n";
}
