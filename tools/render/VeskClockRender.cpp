// veskclock-render: draws one of VeskClock's windows or controls, in a chosen state and at a
// chosen clock time, into a PNG file through Qt's offscreen platform. It builds the program's own
// window classes, so a picture shows what the program shows. The program itself takes no command
// line; this tool is for the README's pictures and the icon.

#include "AlarmListFile.h"
#include "AlarmUnit.h"
#include "Application.h"
#include "BudUnit.h"
#include "Clock.h"
#include "LCDBalon.h"
#include "MainUnit.h"
#include "MaskEdit.h"
#include "Memo.h"
#include "Qfs_File.h"
#include "Qor_AlarmList.h"
#include "Qor_Button.h"
#include "Qor_LCD.h"
#include "Qor_LCDBalon.h"
#include "Timer.h"

#include <QCommandLineParser>
#include <QDateTime>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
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
};

using TRenderer = std::function<QImage(const TRenderRequest &)>;

// The alarms the options window shows in the pictures: two on, one off.
std::vector<TAlarmRecord> sampleAlarms()
{
    return {
        {"07:30", "16.12.2026", "Morning run", "", "-", true},
        {"12:45", "15.12.2026", "Lunch with Anna", "", "-", true},
        {"18:00", "18.12.2026", "Call the plumber about the kitchen tap", "", "-", false},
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
        TQor_LCDBalon::DrawArrow(arrow);
        Balon.InitBalon(arrow);
    }
    TLCDBalon Balon;
};

QImage renderStrip(const TRenderRequest &)
{
    TStrip strip;
    return pictureOf(strip.Balon);
}

QImage renderDisplay(const TRenderRequest &)
{
    TStrip strip;
    return pictureOf(strip.Balon, strip.Balon.LCD());
}

// The options window over a list file of its own: "empty" shows the add-row alone, anything
// else three alarms.
struct TOptions
{
    explicit TOptions(const QString &state)
    {
        if (state != "empty") {
            TQfs_File file;
            TAlarmListFile(file).Save(TAlarmListFile::DefaultPath(), sampleAlarms());
        }
        Form = std::make_unique<TMainForm>();
        MainForm = Form.get();
    }
    ~TOptions() { MainForm = nullptr; }
    std::unique_ptr<TMainForm> Form;
};

QImage renderOptions(const TRenderRequest &request)
{
    TOptions options(request.State);
    return pictureOf(*options.Form);
}

QImage renderList(const TRenderRequest &request)
{
    TOptions options(request.State);
    return pictureOf(*options.Form, options.Form->AlarmList);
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
    TOptions options("empty");
    options.Form->CloseButton->SetButtonType(figure->second);
    return pictureOf(*options.Form, options.Form->CloseButton);
}

// The editor as an add opens it: "warning" with a day the month does not have, confirmed.
QImage renderEditor(const TRenderRequest &request)
{
    TBudForm form;
    const TDateTime now = TClock::Now();
    form.TimeEdit->SetText(QTime(now.Hour, now.Minute).toString("hh:mm").toStdString());
    form.MessageMemo->SetText("Dentist");
    if (request.State == "warning") {
        form.DateEdit->SetText("31.11." + std::to_string(now.Year));
        form.ApplyButtonClick(form.ApplyButton);
    } else {
        form.DateEdit->SetText(QDate(now.Year, now.Month, now.Day).toString("dd.MM.yyyy").toStdString());
    }
    return pictureOf(form);
}

// A notification: "message" alone, or (the default) an alarm with a program path counting down,
// three seconds gone.
QImage renderNotification(const TRenderRequest &request)
{
    TAlarmForm form(nullptr);
    const bool counting = request.State != "message";
    form.ShowAlarm("Stand-up meeting in room 4", counting ? "/usr/bin/xclock" : "");
    form.AlarmTimer->SetEnabled(false);
    // The countdown never reaches zero here: nothing is opened.
    for (int second = 0; counting && second < 2; ++second)
        form.AlarmTimerTimer(form.AlarmTimer);
    return pictureOf(form);
}

QColor qtColor(TColor color)
{
    return QColor(RedOf(color), GreenOf(color), BlueOf(color));
}

// The program's icon: the clock's hours over its minutes in the display's own glyphs, on a
// rounded black face. The digits fill a square of dots whose pitch grows with the icon, so that
// at 16 pixels, one pixel a dot, they still read in a menu. Unlit dots show only where gaps keep
// the dots apart, and darker than on the strip: the digits have to stand out at a glance.
QImage renderIcon(const TRenderRequest &request)
{
    // The digits leave the glyphs' bottom row unlit; one row of dots parts hours and minutes.
    constexpr int digitRows = TQor_LCD::TTextMatrix::Rows - 1;
    constexpr int faceDots = 2 * digitRows + 1;
    // Half a dot's pitch of black face around the dots at least; a smaller icon is scaled down.
    const int side = std::max(request.Size, faceDots + 1);
    const int pitch = side / (faceDots + 1);
    const int dotSize = pitch - pitch / 3;
    const int origin = (side - faceDots * pitch + pitch - dotSize) / 2;

    QImage icon(side, side, QImage::Format_ARGB32);
    icon.fill(Qt::transparent);
    QPainter painter(&icon);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath face;
    const qreal radius = side * 10.0 / 64;
    face.addRoundedRect(QRectF(0, 0, side, side), radius, radius);
    painter.fillPath(face, Qt::black);
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setClipPath(face);

    TQor_LCD lcd;
    lcd.SetColorNonActive(RGBColor(0, 56, 0));
    lcd.SetColorActive(clLime);
    const auto drawRow = [&](int number, int firstRow) {
        TQor_LCD::TTextMatrix matrix;
        // LayoutText returns the column after the blank one that follows the last glyph.
        const int columns = lcd.LayoutText(QString::asprintf("%02d", number).toStdString(), matrix) - 2;
        const int firstColumn = (faceDots - columns) / 2;
        for (int row = 0; row < digitRows; ++row) {
            for (int column = 0; column < faceDots; ++column) {
                const std::uint8_t state = matrix.At(row + 1, column - firstColumn + 1);
                if (state == 0 && dotSize == pitch)
                    continue;
                painter.fillRect(origin + column * pitch, origin + (firstRow + row) * pitch, dotSize, dotSize,
                                 qtColor(lcd.DotColor(state)));
            }
        }
    };
    const TDateTime now = TClock::Now();
    drawRow(now.Hour, 0);
    drawRow(now.Minute, digitRows + 1);
    painter.end();
    if (side == request.Size)
        return icon;
    return icon.scaled(request.Size, request.Size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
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
    // The program reads and writes its list under XDG_DATA_HOME: a folder of the tool's own keeps
    // the user's alarms out of every picture and out of reach.
    QTemporaryDir dataHome;
    setenv("XDG_DATA_HOME", qPrintable(dataHome.path()), 1);

    TApplication application(argc, argv);

    QCommandLineParser parser;
    parser.setApplicationDescription("Draws a VeskClock window or control into a PNG file.");
    parser.addHelpOption();
    parser.addPositionalArgument("what", "One of: " + choices() + ".");
    parser.addOption({"time", "The clock's time, \"yyyy-MM-dd hh:mm:ss\" (default: now).", "time"});
    parser.addOption({"state",
                      "The state to show (options, list: empty; editor: warning; notification: message; "
                      "button: close, maximize, minimize, normal, up, down, left, right, check, plus, none).",
                      "state"});
    parser.addOption({"size", "Width and height of the icon in pixels (default 64).", "pixels", "64"});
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
    TRenderRequest request{parser.value("state"), parser.value("size").toInt()};
    if (request.Size < 1 || request.Size > 1024)
        return failWith("--size wants 1 to 1024 pixels");

    const QImage picture = renderers().at(positional.front())(request);
    if (picture.isNull())
        return failWith("no such state: " + request.State);
    if (!picture.save(parser.value("out"), "PNG"))
        return failWith("cannot write " + parser.value("out"));
    return 0;
}
