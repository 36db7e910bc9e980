#pragma once

#include <optional>
#include <string>

// The clock's start at login: VeskClock's entry in the user's XDG autostart folder, brought to
// what the user wants. Call Bring at start and whenever the alarms or the setting change; it
// touches the folder only when something is to change.
//
// The entry is <folder>/org.veskclock.VeskClock.desktop, the name of the installed desktop
// entry: it is the file a desktop's "startup applications" settings disable, and it stands in
// front of an entry of that name in /etc/xdg/autostart. An entry VeskClock wrote carries
// X-VeskClock-StartAtLogin=true; an entry without it is the user's (copied by hand, or installed
// with VESKCLOCK_AUTOSTART_DIR) and is never changed or removed.
//
// With StartAtLogin on (the default):
// - no entry and an alarm on: the entry is written, starting the same program with no window;
// - no entry and no alarm on: nothing is written; an entry already there stays, since starting
//   the clock at login does no harm and switching the last alarm off should not churn the folder;
// - VeskClock's own entry that starts another path (the program moved) is written anew; one that
//   is right is left alone, byte for byte;
// - an entry the user disabled (Hidden=true, or X-GNOME-Autostart-enabled=false as GNOME's
//   settings write it) is left alone: it is never put back, whatever the setting says.
// An entry deleted by hand is written again while the setting is on and an alarm is on: a user
// who wants none sets StartAtLogin=false or disables the entry in the desktop's settings.
// With StartAtLogin off, VeskClock's own entry is removed and nothing is written; a disabled
// entry stays, as removing it would bring back one of the same name in /etc/xdg/autostart.
class TLoginStart
{
public:
    static constexpr const char *EntryName = "org.veskclock.VeskClock.desktop";
    // The key that tells VeskClock's own entry.
    static constexpr const char *OwnKey = "X-VeskClock-StartAtLogin";

    // What the user wants and what the program knows.
    struct TWish
    {
        // The autostart folder (Folder()).
        std::string Folder;
        // The running program's own executable, as the entry is to start it.
        std::string Executable;
        bool AlarmOn = false;
        // The StartAtLogin setting.
        bool StartAtLogin = true;
    };

    enum class TOutcome
    {
        Unchanged,
        Written,
        Removed,
        Failed,
    };

    struct TResult
    {
        TOutcome Outcome = TOutcome::Unchanged;
        // Failed: why, in words for the user.
        std::string Reason{};
    };

    // The entry found in the folder.
    enum class TState
    {
        None,
        // VeskClock's own, starting at login.
        Own,
        // The user's own, starting at login.
        Users,
        // Hidden=true or X-GNOME-Autostart-enabled=false: the login starts nothing.
        Disabled,
    };

    // $XDG_CONFIG_HOME/autostart, else ~/.config/autostart.
    static std::string Folder();
    static TState State(const std::string &folder);
    // Brings the folder to the wish, as the class comment says.
    static TResult Bring(const TWish &wish);
    // The text of VeskClock's own entry for that executable; none when the path cannot stand in
    // a desktop entry (a line break or a control character, or bytes that are not UTF-8).
    static std::optional<std::string> Entry(const std::string &executable);
};
