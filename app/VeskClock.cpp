#include "AlarmClock.h"
#include "AlarmEditor.h"
#include "AlarmListPlace.h"
#include "AlarmSound.h"
#include "AlarmStore.h"
#include "Application.h"
#include "CommandLine.h"
#include "LoginStart.h"
#include "NotificationSettings.h"
#include "NotificationWindow.h"
#include "OptionsWindow.h"
#include "ProgramIcon.h"
#include "ProgramPath.h"
#include "Qfs_File.h"
#include "Qor_CustomControl.h"
#include "Qor_OneInstance.h"
#include "RingSound.h"
#include "SettingsWindow.h"
#include "SleepWatch.h"
#include "SoundServer.h"
#include "SoundVerdict.h"
#include "TerminationSignal.h"
#include "WakeHelperProcess.h"
#include "WakeOutlook.h"

#include <QCoreApplication>
#include <QFile>
#include <QGuiApplication>
#include <QTimer>
#include <algorithm>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

// The options that work on the list alone: no window system is touched, so they serve a
// terminal over SSH or a cron job. The Qt core only tells where the program lies (a portable
// list stands beside it).
int runWithoutDisplay(int argc, char **argv, const TCommandLine::TCommand &command)
{
    QCoreApplication core(argc, argv);
    TQfs_File file;
    file.SetOverwrite(true);
    TAlarmStore alarms(file, TAlarmListPlace::Path(), TQfs_LockFile::Patience);
    return TCommandLine::Run(command, alarms, std::cout, std::cerr);
}

// The next login starts the clock while an alarm is on, unless the settings say otherwise
// (TLoginStart). A failure is said unless it was the last one said, as the list changes often;
// the reason of this failure, empty for none.
std::string bringLoginStart(const TAlarmStore &alarms, const TNotificationSettings &settings,
                            const std::string &lastReason)
{
    const TLoginStart::TResult result = TLoginStart::Bring(
        {.Folder = TLoginStart::Folder(),
         .Executable = QFile::encodeName(QCoreApplication::applicationFilePath()).toStdString(),
         .AlarmOn = alarms.AnyOn(),
         .StartAtLogin = settings.StartAtLogin});
    if (result.Outcome == TLoginStart::TOutcome::Failed && result.Reason != lastReason)
        std::cerr << "VeskClock: " << result.Reason << '\n';
    return result.Reason;
}

// The second the helper's wake timer is to ring: the moment's own, or the next one when the
// moment falls in this second, which the helper would refuse as passed.
std::optional<std::int64_t> wakeSecond(const std::optional<QDateTime> &moment)
{
    if (!moment)
        return std::nullopt;
    return std::max<std::int64_t>(moment->toSecsSinceEpoch(), QDateTime::currentSecsSinceEpoch() + 1);
}

// A clock that may not set wake timers itself hands each next due moment to the wake helper, when
// that lies where the install puts it and carries the capability (TWakeOutlook, as --status tells).
std::unique_ptr<TWakeHelperProcess> wakeThroughHelper(TAlarmScheduler &scheduler)
{
    if (scheduler.WakesMachine())
        return nullptr;
    const std::string helperPath =
        TWakeOutlook::HelperPath(QFile::encodeName(QCoreApplication::applicationFilePath()).toStdString());
    if (TWakeOutlook::LookAtHelper(helperPath) != TWakeOutlook::THelper::WithCapability)
        return nullptr;
    auto helper = std::make_unique<TWakeHelperProcess>(helperPath);
    // --status tells while this clock runs that it gave up on the helper.
    scheduler.OnArmed = [helper = helper.get(),
                         noted = false](const std::optional<QDateTime> &moment) mutable {
        helper->Hand(wakeSecond(moment));
        if (helper->GivenUp() && !noted)
            TWakeOutlook::NoteGivenUp();
        noted = helper->GivenUp();
    };
    scheduler.ListChanged();
    return helper;
}

TQor_OneInstance::TRequest requestOf(TCommandLine::TAction action)
{
    switch (action) {
    case TCommandLine::TAction::ShowOptions:
        return TQor_OneInstance::TRequest::MainForm;
    case TCommandLine::TAction::ShowSettings:
        return TQor_OneInstance::TRequest::Settings;
    default:
        return TQor_OneInstance::TRequest::Nothing;
    }
}

} // namespace

int main(int argc, char **argv)
{
    using TAction = TCommandLine::TAction;
    const TCommandLine::TCommand command = TCommandLine::Parse(
        std::vector<std::string>(argv + 1, argv + argc), TAlarmClock::Now(), TProgramPath::Exists);
    if (command.Action != TAction::RunClock && command.Action != TAction::ShowOptions &&
        command.Action != TAction::ShowSettings)
        return runWithoutDisplay(argc, argv, command);

    TApplication::ChoosePlatform();
    if (!TApplication::HasDisplay()) {
        std::cerr << "VeskClock: no display to show the clock on (DISPLAY is not set or cannot be opened); "
                     "see VeskClock --help for what works without one.\n";
        return 1;
    }
    TApplication Application(argc, argv);
    Application.ShowMainForm = false;
    TQor_OneInstance oneInstance(Application, requestOf(command.Action));
    if (!oneInstance.CanTell()) {
        std::cerr << TQor_OneInstance::NotStartedText() << '\n';
        return 1;
    }
    if (oneInstance.HandOver()) {
        if (oneInstance.RequestCarriedOut())
            return 0;
        std::cerr << TQor_OneInstance::NotShownText() << '\n';
        return 1;
    }

    TAlarmEditor &editor = Application.CreateForm<TAlarmEditor>();
    TOptionsWindow &mainForm = Application.CreateForm<TOptionsWindow>(editor, TAlarmListPlace::Path());
    // Every window, the strip included, carries it in the window manager's lists. It is drawn
    // and looked up in the icon theme once the strip's map request is out: the clock need not
    // wait for it.
    QGuiApplication::setWindowIcon(TProgramIcon::WindowIcon());
    TNotificationSettings settings = TNotificationSettings::Read(TNotificationSettings::Path());
    auto *alarmSound = new TAlarmSound(settings, &mainForm);
    alarmSound->OnVerdict = [&mainForm](const TSoundVerdict &verdict) {
        mainForm.SetSoundWarning(verdict.Warning());
    };
    mainForm.OnAlarmShow = [&settings, alarmSound](TNotificationWindow &notification) {
        notification.SetSnoozeMinutes(settings.SnoozeMinutes);
        if (!settings.Sound)
            return;
        const int ring = alarmSound->Ring();
        QObject::connect(&notification, &TNotificationWindow::Answered, alarmSound,
                         [alarmSound, ring] { alarmSound->Answered(ring); });
    };
    // The window tells whether an alarm will be heard each time it opens while one is on: the
    // sound server is asked then, and before each ring, never in between.
    std::unique_ptr<TSoundServer> soundLook;
    mainForm.OnShown = [&mainForm, &settings, &soundLook] {
        if (!mainForm.Alarms().AnyOn())
            return;
        const std::string soundProblem = TRingSound::Of(settings.SoundName).Problem;
        if (!settings.Sound) {
            mainForm.SetSoundWarning(TSoundVerdict::Judge(false, soundProblem, {}).Warning());
            return;
        }
        soundLook = std::make_unique<TSoundServer>();
        soundLook->Look(TSoundServer::StatusPatience, [&, soundProblem](const TSoundServerState &state) {
            mainForm.SetSoundWarning(TSoundVerdict::Judge(true, soundProblem, state).Warning());
            QTimer::singleShot(0, &mainForm, [&soundLook] { soundLook.reset(); });
        });
    };
    mainForm.OnAlarmsShown = [&mainForm, &settings, reason = std::string()]() mutable {
        reason = bringLoginStart(mainForm.Alarms(), settings, reason);
        mainForm.SetLoginStartProblem(reason);
    };
    mainForm.OnAlarmsShown();
    // Made at the first asking: its text boxes load the font system, which the strip does without.
    TSettingsWindow *settingsWindow = nullptr;
    const auto showSettings = [&]() -> QWidget * {
        if (!settingsWindow) {
            settingsWindow = new TSettingsWindow(mainForm, TNotificationSettings::Path());
            settingsWindow->OnPreview = [alarmSound](const TNotificationSettings &chosen) {
                alarmSound->Preview(chosen);
            };
            // Saved settings hold from the next notification on, and the start at login follows
            // them at once.
            settingsWindow->OnSaved = [&](const TNotificationSettings &saved) {
                settings = saved;
                alarmSound->Apply(saved);
                mainForm.OnAlarmsShown();
                mainForm.Announce("Settings saved");
            };
        }
        settingsWindow->Open();
        return settingsWindow;
    };
    mainForm.OnSettingsAsked = showSettings;
    oneInstance.OnShowSettings = showSettings;
    Application.SetMainForm(mainForm);
    // Started to show the window (from the launcher), it shows where the keyboard focus is.
    if (command.Action == TAction::ShowOptions)
        TQor_CustomControl::ShowFocusCues(mainForm);
    if (command.Action == TAction::ShowSettings)
        QTimer::singleShot(0, &mainForm, showSettings);
    // Ended from outside, the program does not ask: what could not be saved is set aside below.
    const TTerminationSignal termination([&Application] { Application.Terminate(); });
    const std::unique_ptr<TWakeHelperProcess> wakeHelper = wakeThroughHelper(mainForm.Scheduler());
    // A resume is looked at at once, even where the wall clock did not jump. The system bus is
    // asked once the strip is on its way.
    std::unique_ptr<TSleepWatch> sleepWatch;
    QTimer::singleShot(0, &mainForm, [&sleepWatch, &mainForm] {
        sleepWatch = std::make_unique<TSleepWatch>();
        sleepWatch->OnResume = [&mainForm] { mainForm.DueCheckTimerTimer(nullptr); };
    });
    const int status = Application.Run();
    mainForm.SaveBeforeQuit();
    mainForm.Scheduler().OnArmed = nullptr;
    return status;
}
