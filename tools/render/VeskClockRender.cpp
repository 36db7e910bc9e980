// veskclock-render: draws one of VeskClock's windows or controls, in a chosen state and at a
// chosen clock time, into a PNG file through Qt's offscreen platform. It builds the program's own
// window classes, so a picture shows what the program shows. The program itself takes no command
// line; this tool is for the README's pictures and the icon.

#include "AlarmEditor.h"
#include "AlarmListFile.h"
#include "Application.h"
#include "Clock.h"
#include "ClockStrip.h"
#include "Edit.h"
#include "Label.h"
#include "MaskEdit.h"
#include "Memo.h"
#include "NotificationWindow.h"
#include "OptionsWindow.h"
#include "ProgramIcon.h"
#include "Qfs_File.h"
#include "Qor_AlarmList.h"
#include "Qor_Button.h"
#include "Qor_ClockStripHandle.h"
#include "Qor_LCD.h"
#include "SettingsWindow.h"
#include "SnoozeRule.h"
#include "Timer.h"

#include <QCommandLineParser>
#include <QDateTime>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <memory>

namespace {

struct TRenderRequest
{
    QString State;
    int Size = 64;
    // The list file of the options window, in a folder of the tool's own.
    std::string ListPath;
    // How long the notification's Snooze puts an alarm off.
    int SnoozeMinutes = TSnoozeRule::DefaultMinutes;
};

using TRenderer = std::function<QImage(const TRenderRequest &)>;

// The alarms the options window shows in the pictures: two on, one off.
std::vector<TAlarm> sampleAlarms()
{
    return {
        {.Schedule = {"07:30", "16.12.2026", "-"}, .Text = "Morning run", .InUse = true},
        {.Schedule = {"12:45", "15.12.2026", "-"}, .Text = "Lunch with Anna", .InUse = true},
        {.Schedule = {"18:00", "18.12.2026", "-"},
         .Text = "Call the plumber about the kitchen tap",
         .InUse = false},
    };
}

// Alarms that repeat, each by another rule, beside one that rings once.
std::vector<TAlarm> repeatingAlarms()
{
    return {
        {.Schedule = {"07:30", "16.12.2026", "weekdays"}, .Text = "Wake up", .InUse = true},
        {.Schedule = {"14:00", "15.12.2026", "every 8 h"}, .Text = "Pills", .InUse = true},
        {.Schedule = {"18:30", "16.12.2026", "Mo,We,Fr"}, .Text = "Choir practice", .InUse = true},
        {.Schedule = {"09:00", "01.01.2027", "monthly 1"}, .Text = "Pay the rent", .InUse = true},
        {.Schedule = {"10:00", "24.12.2026", "yearly 24.12"}, .Text = "Anna's birthday", .InUse = true},
        {.Schedule = {"12:45", "15.12.2026", "-"}, .Text = "Lunch with Anna", .InUse = true},
    };
}

// Lets the window settle (layouts, first paint) and takes the picture of one of its controls, or
// of the whole window. Outside a window's rounded region the picture is transparent, as the
// desktop shows it.
QImage pictureOf(QWidget &window, QWidget *control = nullptr)
{
    window.show();
    for (int pass = 0; pass < 3; ++pass)
        QCoreApplication::processEvents();
    // A blinking text cursor would make each picture differ from the last.
    if (QWidget *focused = QApplication::focusWidget())
        focused->clearFocus();
    QWidget &shown = control ? *control : window;
    QImage image = shown.grab().toImage().convertToFormat(QImage::Format_ARGB32);
    const QRegion shape = shown.mask();
    if (!shape.isEmpty()) {
        QPainter painter(&image);
        painter.setCompositionMode(QPainter::CompositionMode_Clear);
        painter.setClipRegion(QRegion(image.rect()).subtracted(shape));
        painter.fillRect(image.rect(), Qt::transparent);
    }
    return image;
}

// The clock strip as the program shows it, with its arrow picture.
struct TStrip
{
    TStrip()
    {
        TBitmap arrow;
        TQor_ClockStripHandle::DrawArrow(arrow);
        Strip.InitStrip(arrow);
    }
    TClockStrip Strip;
};

QImage renderStrip(const TRenderRequest &)
{
    TStrip strip;
    return pictureOf(strip.Strip);
}

QImage renderDisplay(const TRenderRequest &)
{
    TStrip strip;
    return pictureOf(strip.Strip, strip.Strip.LCD());
}

// The options window over a list file of its own: "empty" shows the add-row alone, "repeating"
// alarms that repeat, anything else three alarms.
struct TOptions
{
    explicit TOptions(const TRenderRequest &request)
    {
        TQfs_File file;
        TAlarmListFile(file).Save(request.ListPath, request.State == "empty"       ? std::vector<TAlarm>{}
                                                    : request.State == "repeating" ? repeatingAlarms()
                                                                                   : sampleAlarms());
        Form = std::make_unique<TOptionsWindow>(Editor, request.ListPath);
    }
    TAlarmEditor Editor;
    std::unique_ptr<TOptionsWindow> Form;
};

QImage renderOptions(const TRenderRequest &request)
{
    TOptions options(request);
    return pictureOf(*options.Form);
}

QImage renderList(const TRenderRequest &request)
{
    TOptions options(request);
    return pictureOf(*options.Form, options.Form->findChild<TQor_AlarmList *>("AlarmList"));
}

// A caption button of the options window with the figure the state names (default "close").
QImage renderButton(const TRenderRequest &request)
{
    static const std::map<QString, TQor_ButtonType> figures = {
        {"close", btClose}, {"maximize", btMaximize}, {"minimize", btMinimize}, {"normal", btNormal},
        {"up", btUpArrow},  {"down", btDownArrow},    {"left", btLeftArrow},    {"right", btRightArrow},
        {"check", btCheck}, {"plus", btPlus},         {"none", btNone},
    };
    const auto figure = figures.find(request.State.isEmpty() ? QString("close") : request.State);
    if (figure == figures.end())
        return {};
    TOptions options({.State = "empty", .ListPath = request.ListPath});
    auto *button = options.Form->findChild<TQor_Button *>("CloseButton");
    button->SetButtonType(figure->second);
    return pictureOf(*options.Form, button);
}

// The editor as an add opens it: "warning" with a day the month does not have, confirmed;
// "empty" as it is created, before anything fills it.
QImage renderEditor(const TRenderRequest &request)
{
    TAlarmEditor form;
    if (request.State == "empty")
        return pictureOf(form);
    form.ensurePolished();
    const TDateTime now = TClock::Now();
    form.findChild<TMaskEdit *>("TimeEdit")
        ->SetText(QTime(now.Hour, now.Minute).toString("hh:mm").toStdString());
    form.findChild<TMemo *>("MessageMemo")->SetText("Dentist");
    auto *date = form.findChild<TMaskEdit *>("DateEdit");
    if (request.State == "warning") {
        date->SetText("31.11." + std::to_string(now.Year));
        form.SaveButtonClick(nullptr);
    } else {
        date->SetText(QDate(now.Year, now.Month, now.Day).toString("dd.MM.yyyy").toStdString());
    }
    return pictureOf(form);
}

// A notification: "message" alone, "opened" once Execute ended its countdown, or (the default)
// an alarm with a program path counting down, three seconds gone.
QImage renderNotification(const TRenderRequest &request)
{
    TNotificationWindow form(nullptr);
    const bool counting = request.State != "message";
    const bool opened = request.State == "opened";
    const std::string path = !counting ? "" : opened ? "/nonexistent/agenda.odt" : "/usr/bin/xclock";
    // The tool starts nothing: it stands in for the desktop, which opened the document.
    form.OpenPath = [](const std::string &) { return TShellOpen::TResult{.Opened = true, .Reason = {}}; };
    form.SetSnoozeMinutes(request.SnoozeMinutes);
    form.ShowAlarm({.Text = "Stand-up meeting in room 4", .Execute = path}, {});
    form.findChild<TTimer *>("AlarmTimer")->SetEnabled(false);
    if (opened)
        form.OpenButtonClick(nullptr);
    // The countdown never reaches zero here: nothing is opened.
    for (int second = 0; counting && !opened && second < 2; ++second)
        form.AlarmTimerTimer(nullptr);
    return pictureOf(form);
}

// The settings window over a file of the tool's own that sets a ten-minute snooze and a
// two-minute ring; "refused" once a snooze of 61 minutes was saved. Its foot names the file
// where it lies for a user.
QImage renderSettings(const TRenderRequest &request)
{
    TOptions options({.State = "empty", .ListPath = request.ListPath});
    const std::string path = request.ListPath + ".conf";
    TNotificationSettings::Save(path, {.RingMinutes = 2, .SnoozeMinutes = 10});
    auto *form = new TSettingsWindow(*options.Form, path);
    form->Open();
    form->findChild<TLabel *>("PathLabel")->SetCaption("Kept in ~/.config/VeskClock/VeskClock.conf");
    if (request.State == "refused") {
        form->findChild<TEdit *>("SnoozeEdit")->SetText("61");
        form->SaveButtonClick(nullptr);
    }
    return pictureOf(*form);
}

QImage renderIcon(const TRenderRequest &request)
{
    const TDateTime now = TClock::Now();
    return TProgramIcon::Draw(request.Size, now.Hour, now.Minute);
}

const std::map<QString, TRenderer> &renderers()
{
    static const std::map<QString, TRenderer> table = {
        {"strip", renderStrip},
        {"display", renderDisplay},
        {"options", renderOptions},
        {"list", renderList},
        {"button", renderButton},
        {"editor", renderEditor},
        {"notification", renderNotification},
        {"settings", renderSettings},
        {"icon", renderIcon},
    };
    return table;
}

QString choices()
{
    QStringList names;
    for (const auto &[name, renderer] : renderers())
        names << name;
    return names.join(", ");
}

int failWith(const QString &message)
{
    std::fprintf(stderr, "veskclock-render: %s\n", qPrintable(message));
    return 2;
}

} // namespace

int main(int argc, char **argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    TApplication application(argc, argv);
    // A list of the tool's own keeps the user's alarms out of every picture and out of reach.
    QTemporaryDir listFolder;

    QCommandLineParser parser;
    parser.setApplicationDescription("Draws a VeskClock window or control into a PNG file.");
    parser.addHelpOption();
    parser.addPositionalArgument("what", "One of: " + choices() + ".");
    parser.addOption({"time", "The clock's time, \"yyyy-MM-dd hh:mm:ss\" (default: now).", "time"});
    parser.addOption(
        {"state",
         "The state to show (options, list: empty, repeating; editor: empty, warning; notification: "
         "message, opened; settings: refused; button: close, maximize, minimize, normal, up, down, left, "
         "right, "
         "check, plus, none).",
         "state"});
    parser.addOption({"size", "Width and height of the icon in pixels (default 64).", "pixels", "64"});
    parser.addOption({"snooze", "How long the notification's Snooze puts an alarm off (default 5).",
                      "minutes", QString::number(TSnoozeRule::DefaultMinutes)});
    parser.addOption({"out", "The PNG file to write.", "file"});
    parser.process(QCoreApplication::arguments());

    const QStringList positional = parser.positionalArguments();
    if (positional.size() != 1 || !renderers().count(positional.front()))
        return failWith("name one thing to draw: " + choices());
    if (!parser.isSet("out"))
        return failWith("--out is required");
    if (parser.isSet("time")) {
        const QDateTime moment = QDateTime::fromString(parser.value("time"), "yyyy-MM-dd hh:mm:ss");
        if (!moment.isValid())
            return failWith("--time wants \"yyyy-MM-dd hh:mm:ss\"");
        TClock::SetNow(moment);
    }
    TRenderRequest request{parser.value("state"), parser.value("size").toInt(),
                           QFile::encodeName(listFolder.filePath("alarm.lst")).toStdString(),
                           parser.value("snooze").toInt()};
    if (request.Size < 1 || request.Size > 1024)
        return failWith("--size wants 1 to 1024 pixels");
    if (request.SnoozeMinutes < TSnoozeRule::LeastMinutes || request.SnoozeMinutes > TSnoozeRule::MostMinutes)
        return failWith("--snooze wants 1 to 60 minutes");

    const QImage picture = renderers().at(positional.front())(request);
    if (picture.isNull())
        return failWith("no such state: " + request.State);
    if (!picture.save(parser.value("out"), "PNG"))
        return failWith("cannot write " + parser.value("out"));
    return 0;
}
