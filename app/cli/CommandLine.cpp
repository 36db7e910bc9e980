/*
 * Turns the words of the command line into one TCommand and carries it out against the alarm list.
 * Parse changes no list; a fault comes back as a Refused command with the words for the user. Run
 * then does the work of the commands that end by themselves, writes results to out and complaints
 * to err, and returns the exit status. Typed text enters as UTF-8, is kept as Windows-1251 through
 * alarmText and is printed as UTF-8 through escaped. Commands that name an alarm by number read
 * the list first.
 */
#include "CommandLine.h"

#include "AlarmClock.h"
#include "AlarmRecord.h"
#include "AlarmStore.h"
#include "ClockStatus.h"
#include "Cp1251.h"
#include "DateTimeReader.h"
#include "DueRule.h"
#include "FirstRingRule.h"
#include "RunningClock.h"
#include "SkipRule.h"

#include <QCoreApplication>
#include <QFile>
#include <QString>

#include <chrono>
#include <filesystem>
#include <optional>
#include <ostream>
#include <regex>
#include <variant>

#ifndef VESKCLOCK_VERSION
#error "VESKCLOCK_VERSION names the version the build holds"
#endif

namespace {

using TAction = TCommandLine::TAction;
using TCommand = TCommandLine::TCommand;

TCommand refused(std::string error)
{
    return {.Action = TAction::Refused, .Error = std::move(error)};
}

// The arguments of --add and --in: the words in order and the two options, which may stand
// anywhere among them. "--" ends the options, for a message that starts with a dash.
struct TWords
{
    std::vector<std::string> Positional;
    // None when the option was not given. --path= gives an empty text instead, which finishAlarm
    // treats like no path but which still counts as given, so a second --path is refused.
    std::optional<std::string> Path;
    std::optional<std::string> Rule;
    // Empty when all words could be sorted. Otherwise the other fields hold only what came before
    // the fault and are not to be used.
    std::string Error;
};

TWords splitWords(const std::vector<std::string> &arguments)
{
    TWords words;
    bool optionsEnded = false;
    // Starts at 1 because the first argument is the command itself. --add 07:30 Tea --rule=daily
    // --path /usr/bin/xterm gives the words 07:30 and Tea, the rule daily and the path
    // /usr/bin/xterm.
    for (std::size_t i = 1; i < arguments.size(); ++i) {
        const std::string &argument = arguments[i];
        // A dash alone is an ordinary word. After "--" each argument is one too, so --add 07:30 --
        // "-5 outside" keeps its message.
        if (optionsEnded || argument == "-" || !argument.starts_with('-')) {
            words.Positional.push_back(argument);
            continue;
        }
        if (argument == "--") {
            optionsEnded = true;
            continue;
        }
        const std::size_t equals = argument.find('=');
        const std::string name = argument.substr(0, equals);
        std::optional<std::string> *option = name == "--path"   ? &words.Path
                                             : name == "--rule" ? &words.Rule
                                                                : nullptr;
        if (!option) {
            words.Error = "unrecognized option '" + argument + "'";
            return words;
        }
        if (option->has_value()) {
            words.Error = "option '" + name + "' given twice";
            return words;
        }
        // The value follows the equals sign or is the next argument, taken as it stands even when
        // it starts with a dash. Moving i on keeps that argument from being read again as a word.
        if (equals != std::string::npos)
            *option = argument.substr(equals + 1);
        else if (++i < arguments.size())
            *option = arguments[i];
        else {
            words.Error = "option '" + name + "' requires an argument";
            return words;
        }
    }
    return words;
}

// A text of the alarm in Windows-1251, as the editor's boxes take it: a line break counts as
// the two characters the list stores.
std::optional<std::string> alarmText(const std::string &utf8, const char *what, std::string &error)
{
    TCp1251::TFault fault = TCp1251::TFault::None;
    const std::optional<std::string> text = TCp1251::FromUtf8(utf8, fault);
    if (!text) {
        error = std::string("The ") + what +
                (fault == TCp1251::TFault::NotUtf8 ? " is not valid UTF-8"
                                                   : " has characters that Windows-1251 cannot hold");
        return std::nullopt;
    }
    // The length is checked after line breaks have become two characters, since that is the form
    // that must fit: ten letters and one break count as twelve.
    std::string stored = TAlarmRecord::WithCrLf(*text);
    if (!TAlarmRecord::Fits(stored)) {
        error = std::string("The ") + what + " is longer than " +
                std::to_string(TAlarmRecord::MaxStringLength) + " characters (a line break counts as two)";
        return std::nullopt;
    }
    return stored;
}

std::chrono::sys_seconds timePoint(const TAlarmMoment &moment)
{
    return moment.TimePoint().value_or(std::chrono::sys_seconds{});
}

// The date of a time typed without one: today when its minute is still to come, else tomorrow.
TAlarmFields nextDateOf(const TAlarmFields &time, const TAlarmMoment &now)
{
    // Hour and Minute must be set; parseAdd calls this only after TypedTime has read them.
    TAlarmMoment moment = now;
    moment.Hour = *time.Hour;
    moment.Minute = *time.Minute;
    moment.Second = 0;
    // The typed minute starts at second 0 and is compared with now including its seconds: at
    // 10:00:30 a typed 10:00 is already past and means tomorrow, while 10:01 means today. The day
    // is added to the time point, so that the end of a month or year carries over.
    if (timePoint(moment) <= timePoint(now))
        moment = TAlarmMoment::At(timePoint(moment) + std::chrono::days{1});
    return {.Day = moment.Day, .Month = moment.Month, .Year = moment.Year};
}

// Minutes of a duration such as 20m, 1h, 1h30m or 90m; none for anything else or nothing.
std::optional<long> durationMinutes(const std::string &text)
{
    // The digit limits keep the sum in range: 99999h9999999m is 15999939 minutes, which fits even
    // a 32-bit long, and stol cannot overflow.
    static const std::regex pattern(R"((?:(\d{1,5})h)?(?:(\d{1,7})m)?)");
    std::smatch parts;
    // Both parts are optional in the pattern, so it matches an empty text too; the test of the two
    // groups turns that away.
    if (!std::regex_match(text, parts, pattern) || (!parts[1].matched && !parts[2].matched))
        return std::nullopt;
    const long minutes = (parts[1].matched ? std::stol(parts[1].str()) * 60 : 0) +
                         (parts[2].matched ? std::stol(parts[2].str()) : 0);
    // 1h30m gives 60 + 30 = 90. A zero duration such as 0m is refused like a text that does not
    // match.
    return minutes > 0 ? std::optional(minutes) : std::nullopt;
}

// The moment a duration of real time after now, moved up to the next whole minute, so that the
// alarm never rings before the time asked, the night the clocks change too.
TAlarmMoment after(const TAlarmMoment &now, long minutes)
{
    const std::chrono::sys_seconds exact =
        now.RealPoint().value_or(std::chrono::sys_seconds{}) + std::chrono::minutes{minutes};
    // At 10:00:30 a duration of 20m gives 10:20:30 and so 10:21. On a whole minute nothing is
    // added: 10:00:00 gives 10:20.
    return TAlarmMoment::AtReal(std::chrono::ceil<std::chrono::minutes>(exact));
}

// The path as the running clock will open it, whatever folder the command was given in.
std::string absolutePath(const std::string &path)
{
    std::error_code error;
    const std::filesystem::path absolute = std::filesystem::absolute(path, error);
    // lexically_normal works on the text alone, so the file need not exist: in /srv/music,
    // ../notes/a.txt becomes /srv/notes/a.txt. If the absolute path cannot be worked out, the path
    // stays as typed.
    return error ? path : absolute.lexically_normal().string();
}

// The alarm at the time and date, with its message, path and rule, checked as the editor checks it
// at now.
TCommand finishAlarm(const std::string &time, const std::string &date, const std::string &message,
                     const TWords &words, const TAlarmMoment &now,
                     const TAlarmCheck::TFileProbe &isExistingFile)
{
    TAlarm alarm;
    std::string error;
    const std::optional<std::string> text = alarmText(message, "message", error);
    if (!text)
        return refused(error);
    alarm.Text = *text;
    // The path is made absolute before it is converted and measured, so the length limit applies
    // to the full path that the list stores.
    if (words.Path && !words.Path->empty()) {
        const std::optional<std::string> path = alarmText(absolutePath(*words.Path), "path", error);
        if (!path)
            return refused(error);
        alarm.Execute = *path;
    }
    const std::optional<std::string> rule = alarmText(words.Rule.value_or("-"), "rule", error);
    if (!rule)
        return refused(error);
    alarm.Schedule = TAlarmSchedule::Typed(time, date, *rule, now);
    alarm.InUse = true;
    // Warning sees the complete alarm, switched on and with its schedule, so this check has to
    // stay last. Its words become the refusal.
    if (const std::optional<std::string> warning = TAlarmCheck::Warning(alarm, isExistingFile))
        return refused(*warning);
    return {.Action = TAction::Add, .Alarm = alarm};
}

TCommand parseAdd(const TWords &words, const TAlarmMoment &now, const TAlarmCheck::TFileProbe &isExistingFile)
{
    const std::vector<std::string> &positional = words.Positional;
    // The count decides what the words mean: with two, time and message; with three, the date
    // stands between them. A message typed without quotes falls apart into several words and can
    // exceed the three.
    if (positional.size() < 2)
        return refused("--add needs a time and a message");
    if (positional.size() > 3)
        return refused("--add takes a time, a date and a message; put the message in quotes");
    const std::optional<TAlarmFields> time = TDateTimeReader::TypedTime(positional[0]);
    if (!time)
        return refused("Entered time is incorrect");
    const std::optional<TAlarmFields> date =
        positional.size() == 3 ? TDateTimeReader::TypedDate(positional[1]) : nextDateOf(*time, now);
    if (!date)
        return refused("Date is not DD.MM.YYYY");
    const TAlarmMoment moment{*date->Year, *date->Month, *date->Day, *time->Hour, *time->Minute, 0};
    // The time and date go back to text from the values read, so the alarm does not depend on how
    // they were typed.
    TCommand added = finishAlarm(TAlarmFields::TimeText(moment), TAlarmFields::DateText(moment),
                                 positional.back(), words, now, isExistingFile);
    // Only Alarm changes here: a refusal from finishAlarm keeps its Action and Error.
    added.Alarm = TFirstRingRule::From(added.Alarm, now);
    return added;
}

TCommand parseIn(const TWords &words, const TAlarmMoment &now, const TAlarmCheck::TFileProbe &isExistingFile)
{
    if (words.Rule)
        return refused("--in takes no --rule");
    if (words.Positional.size() != 2)
        return refused("--in needs a duration and a message; put the message in quotes");
    const std::optional<long> minutes = durationMinutes(words.Positional[0]);
    if (!minutes)
        return refused("Invalid duration '" + words.Positional[0] +
                       "': use minutes and hours such as 20m, 1h, 1h30m");
    const TAlarmMoment moment = after(now, *minutes);
    // The time's text comes from TimeTextNamingPass, unlike in --add, because this moment was
    // counted in real time and an hour that the clock shows twice has to be told apart.
    return finishAlarm(TAlarmFields::TimeTextNamingPass(moment), TAlarmFields::DateText(moment),
                       words.Positional[1], words, now, isExistingFile);
}

// The alarm number N of --remove N and --skip N.
TCommand numbered(TAction action, const std::string &argument)
{
    // One to nine digits without a leading zero: 0, 07 and -1 are refused. The range 1 to
    // 999999999 fits any unsigned long, so stoul cannot throw, and numberedAlarm may subtract 1.
    static const std::regex number(R"([1-9]\d{0,8})");
    if (!std::regex_match(argument, number))
        return refused("Invalid alarm number '" + argument + "'");
    return {.Action = action, .Number = std::stoul(argument)};
}

// --skip N.
TCommand parseSkip(const std::vector<std::string> &arguments)
{
    if (arguments.size() != 2)
        return refused("--skip needs the number of one alarm");
    return numbered(TAction::Skip, arguments[1]);
}

// --remove N, or --remove N --expect MESSAGE: the number of a --list taken a while ago may name
// another alarm since, and the message tells.
TCommand parseRemove(const std::vector<std::string> &arguments)
{
    // --expect is recognized only right after the number and with its message behind it; --remove
    // 3 --expect, three arguments, is refused.
    const bool expects = arguments.size() == 4 && arguments[2] == "--expect";
    if (arguments.size() != 2 && !expects)
        return refused("--remove needs the number of one alarm");
    TCommand command = numbered(TAction::Remove, arguments[1]);
    if (command.Action == TAction::Refused)
        return command;
    if (expects) {
        std::string error;
        // The expected message takes the same way as one given to --add, so removeAlarm can
        // compare it with the stored text byte for byte, line breaks included.
        command.Expect = alarmText(arguments[3], "expected message", error);
        if (!command.Expect)
            return refused(error);
    }
    return command;
}

TCommand alone(const std::vector<std::string> &arguments, TAction action)
{
    if (arguments.size() > 1)
        return refused(arguments[0] + " takes no argument");
    return {.Action = action};
}

// Windows-1251 text of the list as UTF-8, with line breaks, tabs and backslashes written as
// escapes, so that one alarm stays one line.
std::string escaped(const std::string &text)
{
    std::string cp1251;
    // Windows-1251 has one byte per character, so the escapes can be put in before the conversion
    // to UTF-8. The carriage return of a stored line break is skipped and the line feed after it
    // writes the escape, so a break gives one escape and not two.
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char character = text[i];
        // The backslash is doubled so that the escapes can be undone: a message that itself holds
        // a backslash and an n cannot be taken for one with a line break.
        if (character == '\\')
            cp1251 += "\\\\";
        else if (character == '\t')
            cp1251 += "\\t";
        else if (character == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
            continue;
        else if (character == '\n')
            cp1251 += "\\n";
        else if (character == '\r')
            cp1251 += "\\r";
        else
            cp1251 += character;
    }
    return TCp1251::ToUnicode(cp1251).toStdString();
}

int failure(const TAlarmStore &alarms, std::ostream &err)
{
    err << "VeskClock: " << alarms.Failure() << '\n';
    return TCommandLine::Failure;
}

int listAlarms(TAlarmStore &alarms, std::ostream &out, std::ostream &err)
{
    if (alarms.Read() != TAlarmStore::TOutcome::Done)
        return failure(alarms, err);
    const TAlarmMoment now = TAlarmClock::Now();
    for (std::size_t index = 0; index < alarms.Alarms().size(); ++index)
        out << TCommandLine::ListLine(index + 1, alarms.Alarms()[index], now) << '\n';
    // Goes to err, so that out holds nothing but alarm lines for scripts; the status stays
    // Success.
    if (!alarms.SetAside().empty())
        err << "VeskClock: unsaved alarms are kept in " << alarms.SetAside()
            << "; the options window's footer takes them in\n";
    return TCommandLine::Success;
}

// A change the list could not save is lost when the command ends: it fails like one never made.
int report(TAlarmStore::TOutcome outcome, const TAlarmStore &alarms, std::ostream &err)
{
    // NoRoom and NotFound have words of their own; the last four outcomes share the store's
    // Failure text. There is no default, so compilers that check enum switches can point at an
    // outcome left out.
    switch (outcome) {
    case TAlarmStore::TOutcome::Done:
        return TCommandLine::Success;
    case TAlarmStore::TOutcome::NoRoom:
        err << "VeskClock: " << TAlarmStore::NoRoomWords << "\n";
        return TCommandLine::Failure;
    case TAlarmStore::TOutcome::NotFound:
        err << "VeskClock: the alarm has gone meanwhile; nothing was changed\n";
        return TCommandLine::Failure;
    case TAlarmStore::TOutcome::Blocked:
    case TAlarmStore::TOutcome::ReadFailed:
    case TAlarmStore::TOutcome::LockBusy:
    case TAlarmStore::TOutcome::SaveFailed:
        break;
    }
    return failure(alarms, err);
}

// The alarm a command's number names in the list as read now; else the exit status, said on err.
std::variant<TAlarm, int> numberedAlarm(std::size_t number, TAlarmStore &alarms, std::ostream &err)
{
    if (alarms.Read() != TAlarmStore::TOutcome::Done)
        return failure(alarms, err);
    // A number past the end of the list is a wrong argument and gives Misuse, while a list that
    // cannot be read gives Failure. With three alarms, 4 ends here and 3 picks index 2.
    if (number > alarms.Alarms().size()) {
        err << "VeskClock: no alarm " << number << ": the list holds " << alarms.Alarms().size()
            << (alarms.Alarms().size() == 1 ? " alarm\n" : " alarms\n");
        return TCommandLine::Misuse;
    }
    return alarms.Alarms()[number - 1];
}

int removeAlarm(const TCommand &command, TAlarmStore &alarms, std::ostream &out, std::ostream &err)
{
    const std::size_t number = command.Number;
    const std::variant<TAlarm, int> found = numberedAlarm(number, alarms, err);
    if (const int *status = std::get_if<int>(&found))
        return *status;
    const TAlarm alarm = std::get<TAlarm>(found);
    // The message is compared with the list as just read, before anything is removed. Without
    // --expect the number alone decides.
    if (command.Expect && alarm.Text != *command.Expect) {
        err << "VeskClock: alarm " << number << " does not say that (it says \"" << escaped(alarm.Text)
            << "\"); nothing was removed\n";
        return TCommandLine::Failure;
    }
    // The store is given the Id and not the number, which only holds for the list as it was read;
    // NotFound tells when the alarm is gone. The alarm here is a copy, so its text can still be
    // printed afterwards.
    const int status = report(alarms.Remove(alarm.Id), alarms, err);
    if (status == TCommandLine::Success)
        out << "Removed " << escaped(alarm.Schedule.Time()) << ' ' << escaped(alarm.Schedule.Date()) << ' '
            << escaped(alarm.Text) << '\n';
    return status;
}

// The alarm's next ring is skipped; what is printed names the ring it moved to.
int skipAlarm(const TCommand &command, TAlarmStore &alarms, std::ostream &out, std::ostream &err)
{
    const std::variant<TAlarm, int> found = numberedAlarm(command.Number, alarms, err);
    if (const int *status = std::get_if<int>(&found))
        return *status;
    const TAlarm &alarm = std::get<TAlarm>(found);
    const std::optional<TAlarm> skipped = TSkipRule::Skipped(alarm, TAlarmClock::Now());
    if (!skipped) {
        err << "VeskClock: alarm " << command.Number
            << " has no next ring to skip: it is off, rings once, or its rule ends with that ring\n";
        return TCommandLine::Failure;
    }
    // The ring is announced only once the store reports Done; otherwise report has already said on
    // err why the skip did not take.
    const int status = report(alarms.Edit(alarm, *skipped), alarms, err);
    if (status == TCommandLine::Success)
        out << "Skipped; next " << skipped->Schedule.Time() << ' ' << skipped->Schedule.Date() << ' '
            << escaped(skipped->Text) << '\n';
    return status;
}

// Bytes the list cannot hold are not dropped without a word.
int noted(int status, const TAlarmStore &alarms, std::ostream &err)
{
    // Called after the command's own work, so that the store has been used before it is asked
    // about a partial record. The status passes through unchanged: the note is no failure.
    if (!alarms.PartialAside().empty())
        err << "VeskClock: a partial record at the end of " << alarms.Path() << " is kept in "
            << alarms.PartialAside() << '\n';
    return status;
}

// Output lost to a full disk or a closed file is a failure, not a success.
int written(int status, std::ostream &out, std::ostream &err)
{
    // A stream keeps its error state, so an earlier failed write shows here as well, not only a
    // failed flush. The failure replaces whatever status came in.
    if (out.flush())
        return status;
    err << "VeskClock: cannot write to standard output\n";
    return TCommandLine::Failure;
}

int addAlarm(const TAlarm &alarm, TAlarmStore &alarms, std::ostream &err)
{
    const int status = report(alarms.Add(alarm), alarms, err);
    // The alarm is saved either way, so a missing clock gives a warning and no failure. The clocks
    // are looked for only after a successful save.
    if (status == TCommandLine::Success && TRunningClock::Displays().empty())
        err << TRunningClock::NotRunningWarning();
    return status;
}

int showStatus(TAlarmStore &alarms, std::ostream &out, std::ostream &err)
{
    if (alarms.Read() != TAlarmStore::TOutcome::Done)
        return failure(alarms, err);
    const TAlarmMoment now = TAlarmClock::Now();
    const TClockStatus::TFacts facts = TClockStatus::Gather(
        alarms.Alarms(), now, QFile::encodeName(QCoreApplication::applicationFilePath()).toStdString());
    TClockStatus::Print(facts, now, out);
    // Success needs both: a next alarm with a clock running to ring it, and a verdict that it will
    // be heard. Scripts can use the status without reading the text.
    return TClockStatus::WillRing(facts) && TClockStatus::Heard(facts).Heard ? TCommandLine::Success
                                                                             : TCommandLine::Failure;
}

} // namespace

TCommand TCommandLine::Parse(const std::vector<std::string> &arguments, const TAlarmMoment &now,
                             const TAlarmCheck::TFileProbe &isExistingFile)
{
    if (arguments.empty())
        return {};
    // Help and version win wherever they stand before a "--", even in a command that would be
    // refused; the first of them decides. After it they are words, so --add 07:30 -- --help adds
    // an alarm with that message.
    for (const std::string &argument : arguments) {
        if (argument == "--")
            break;
        if (argument == "-h" || argument == "--help")
            return {.Action = TAction::Help};
        if (argument == "--version")
            return {.Action = TAction::Version};
    }
    const std::string &command = arguments[0];
    if (command == "--show")
        return alone(arguments, TAction::ShowOptions);
    if (command == "--settings")
        return alone(arguments, TAction::ShowSettings);
    if (command == "--list")
        return alone(arguments, TAction::List);
    if (command == "--status")
        return alone(arguments, TAction::Status);
    if (command == "--remove")
        return parseRemove(arguments);
    if (command == "--skip")
        return parseSkip(arguments);
    if (command == "--add" || command == "--in") {
        const TWords words = splitWords(arguments);
        // Checked before parseAdd and parseIn count the words, because after a fault the words are
        // incomplete.
        if (!words.Error.empty())
            return refused(words.Error);
        return command == "--add" ? parseAdd(words, now, isExistingFile)
                                  : parseIn(words, now, isExistingFile);
    }
    if (command.starts_with('-'))
        return refused("unrecognized option '" + command + "'");
    return refused("unexpected argument '" + command + "'");
}

int TCommandLine::Run(const TCommand &command, TAlarmStore &alarms, std::ostream &out, std::ostream &err)
{
    switch (command.Action) {
    case TAction::Help:
        out << Usage();
        return written(Success, out, err);
    case TAction::Version:
        out << "VeskClock " VESKCLOCK_VERSION "\n";
        return written(Success, out, err);
    case TAction::List:
        // The calls nest in the order of the work: the command runs, then noted asks the store,
        // and written flushes last, when out has received all its text.
        return written(noted(listAlarms(alarms, out, err), alarms, err), out, err);
    case TAction::Add:
        // addAlarm writes nothing to out, so there is no output to check.
        return noted(addAlarm(command.Alarm, alarms, err), alarms, err);
    case TAction::Status:
        return written(showStatus(alarms, out, err), out, err);
    case TAction::Remove:
        return written(noted(removeAlarm(command, alarms, out, err), alarms, err), out, err);
    case TAction::Skip:
        return written(noted(skipAlarm(command, alarms, out, err), alarms, err), out, err);
    // RunClock, ShowOptions and ShowSettings are not carried out here and would end as Misuse, so
    // a caller has to deal with them before Run.
    case TAction::Refused:
    case TAction::RunClock:
    case TAction::ShowOptions:
    case TAction::ShowSettings:
        break;
    }
    err << "VeskClock: " << command.Error << "\nTry 'VeskClock --help' for more information.\n";
    return Misuse;
}

// The next ring comes last, so that scripts that cut the columns before it keep working.
std::string TCommandLine::ListLine(std::size_t number, const TAlarm &alarm, const TAlarmMoment &now)
{
    // None for an alarm that is off, without asking the rule, and for one that does not ring
    // again.
    const std::optional<TAlarmMoment> next = alarm.InUse ? TDueRule::NextRing(alarm, now) : std::nullopt;
    // Eight columns with a tab between them; escaped rewrites tabs inside a text, so the count
    // holds. An alarm without a path has two tabs in a row, and the last column is still there,
    // but empty, when there is no next ring.
    return std::to_string(number) + '\t' + (alarm.InUse ? "on" : "off") + '\t' +
           escaped(alarm.Schedule.TimeNamingPass()) + '\t' + escaped(alarm.Schedule.Date()) + '\t' +
           escaped(alarm.Schedule.Rule()) + '\t' + escaped(alarm.Text) + '\t' + escaped(alarm.Execute) +
           '\t' + (next ? TAlarmFields::DateText(*next) + ' ' + TAlarmFields::TimeTextNamingPass(*next) : "");
}

std::string TCommandLine::Usage()
{
    // The limits, defaults and exit statuses here are plain text, not taken from constants, so a
    // change to them elsewhere has to be made here too.
    return "Usage: VeskClock [OPTION]\n"
           "A dot-matrix clock in the top-right corner of the screen, with alarms and reminders.\n"
           "Without an option it starts the clock, or brings the running one forward.\n"
           "\n"
           "  -h, --help           print this help and exit\n"
           "      --version        print the version and exit\n"
           "      --show           show the alarms window of the running clock, or start it so\n"
           "      --settings       show the settings window of the running clock, or start it so\n"
           "      --list           print the alarms: number, on/off, time, date, rule, message, path,\n"
           "                       next ring (DD.MM.YYYY HH:MM, empty when off or over)\n"
           "      --add HH:MM [DD.MM.YYYY] MESSAGE   add an alarm (today or tomorrow without a date)\n"
           "      --in DURATION MESSAGE   add an alarm DURATION from now: 20m, 1h, 1h30m, 90m\n"
           "      --remove N [--expect MESSAGE]   delete alarm N of --list and print it; with\n"
           "                       --expect only while alarm N still has that message\n"
           "      --skip N         skip the next ring of repeating alarm N of --list: it moves on to\n"
           "                       the ring after and stays on; again, it skips one more\n"
           "      --status         print the next alarm, whether a clock runs to ring it, starts at\n"
           "                       login and wakes the computer for it, and, asking the sound server,\n"
           "                       whether the alarm will be heard\n"
           "      --path PATH      with --add or --in: a program or document to open when it rings\n"
           "      --rule RULE      with --add: how the alarm repeats: - (once), daily, weekdays,\n"
           "                       Mo,We,Fr, weekly, every 8 h, monthly, monthly 31, monthly last Fr,\n"
           "                       monthly 2nd Mo (1st to 4th, last), yearly, ... until DD.MM.YYYY\n"
           "\n"
           "Examples:\n"
           "  VeskClock --in 20m \"Tea\"\n"
           "  VeskClock --add 07:30 16.12.2026 \"Wake up\" --path /usr/bin/xterm\n"
           "\n"
           "Keys: in the alarms window Up and Down move between the rows, Insert or Ctrl+N adds an\n"
           "alarm, Enter or Space presses the focused button, Delete deletes the row's alarm,\n"
           "Ctrl+Z brings it back, Ctrl+comma opens the settings, the Menu key the context menu and\n"
           "Escape hides the window. In the alarm editor Enter moves to the next field, Ctrl+Enter\n"
           "saves and Escape cancels; in the settings window Enter or Ctrl+Enter saves and Escape\n"
           "cancels; in a notification Tab moves through its buttons and Escape closes it.\n"
           "\n"
           "Settings: $XDG_CONFIG_HOME/VeskClock/VeskClock.conf (~/.config/VeskClock/VeskClock.conf\n"
           "without it), which the settings window writes: StartAtLogin=true|false before any\n"
           "group; under [Notification] Sound=true|false|a sound theme's name (bell)|an absolute\n"
           "path of an Ogg Vorbis or WAV file, Volume=1..100 (percent), RiseSeconds=0..120,\n"
           "RingMinutes=0..60 (0 rings once) and SnoozeMinutes=1..60. Defaults: true, true, 100, 0,\n"
           "5, 5.\n"
           "A notification's Snooze button puts the alarm off for SnoozeMinutes; its context menu\n"
           "offers 5, 10, 15, 30 or 60 minutes instead.\n"
           "\n"
           "Only --show and --settings need the display. --add and --in warn on standard error when\n"
           "no clock runs to ring the alarm. Exit status: 0 done; 1 a full list (ten alarms), a list that\n"
           "cannot be read or written, output that cannot be written, an alarm N without the\n"
           "--expect message, or for --status no alarm on, no clock running or an alarm that will\n"
           "not be heard; 2 a wrong or\n"
           "repeated option, or an entry the alarm editor would refuse.\n";
}
