// The program's windows: a full paint of the options window with ten alarms, of the alarm
// editor and of a notification window, and the options window's LoadAlarmList and SaveAlarmList
// at 10, 100 and 1,000 alarms, which must grow linearly with the count. A list of 81,856 alarms
// (a 100 MB alarm.lst) must load, be checked, be saved and show its window in a few seconds at
// most. The list file lives in a private folder.

#include "AlarmEditor.h"
#include "AlarmListFile.h"
#include "MaskEdit.h"
#include "Memo.h"
#include "NotificationWindow.h"
#include "OptionsWindow.h"
#include "Qfs_File.h"
#include "Timer.h"

#include <QCoreApplication>
#include <QImage>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <memory>
#include <vector>

namespace {

// The data folder, the list file and the windows, made once for every benchmark here.
class TWindows
{
public:
    // Never freed: widgets must not outlive the application object, which main ends before
    // any static would be destroyed.
    static TWindows &Get()
    {
        static TWindows *windows = new TWindows;
        return *windows;
    }

    void WriteList(std::int64_t count, const char *date = "15.12.2026")
    {
        const TAlarm alarm{
            .Schedule = {"07:30", date, "-"}, .Text = "Wake up\r\ntime to get going", .InUse = true};
        TQfs_File file;
        TAlarmListFile(file).Save(m_listPath, std::vector<TAlarm>(count, alarm));
    }

    TAlarmEditor Editor;
    std::unique_ptr<TOptionsWindow> Main;
    std::unique_ptr<TNotificationWindow> Notification;

private:
    TWindows()
    {
        WriteList(10);
        Main = std::make_unique<TOptionsWindow>(Editor, m_listPath);
        // Nothing may fire while the benchmarks run.
        Main->findChild<TTimer *>("DueCheckTimer")->SetEnabled(false);
        Notification = std::make_unique<TNotificationWindow>(Main.get());
        Notification->ShowAlarm({.Text = "Wake up\r\ntime to get going", .Execute = "/usr/bin/true"}, {});
        Notification->findChild<TTimer *>("AlarmTimer")->SetEnabled(false);
        Editor.ensurePolished();
        Editor.findChild<TMaskEdit *>("TimeEdit")->SetText("07:30");
        Editor.findChild<TMaskEdit *>("DateEdit")->SetText("15.12.2026");
        Editor.findChild<TMemo *>("MessageMemo")->SetText("Wake up\r\ntime to get going");
    }

    QTemporaryDir m_dataHome;
    const std::string m_listPath = QFile::encodeName(m_dataHome.filePath("alarm.lst")).toStdString();
};

// Shows the window so its layout is done, then paints all of it into an image each time.
void paintWindow(benchmark::State &state, QWidget &window)
{
    window.show();
    QCoreApplication::processEvents();
    QImage image(window.size(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        window.render(&image);
        benchmark::DoNotOptimize(image.constBits());
    }
}

void BM_PaintOptionsWindow(benchmark::State &state)
{
    TWindows &windows = TWindows::Get();
    windows.WriteList(10);
    windows.Main->LoadAlarmList();
    paintWindow(state, *windows.Main);
}
BENCHMARK(BM_PaintOptionsWindow);

void BM_PaintEditor(benchmark::State &state)
{
    paintWindow(state, TWindows::Get().Editor);
}
BENCHMARK(BM_PaintEditor);

void BM_PaintNotification(benchmark::State &state)
{
    paintWindow(state, *TWindows::Get().Notification);
}
BENCHMARK(BM_PaintNotification);

void BM_LoadAlarmList(benchmark::State &state)
{
    TWindows &windows = TWindows::Get();
    windows.WriteList(state.range(0));
    for (auto _ : state)
        windows.Main->LoadAlarmList();
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_LoadAlarmList)->Arg(10)->Arg(100)->Arg(1000)->Complexity(benchmark::oN);

void BM_SaveAlarmList(benchmark::State &state)
{
    TWindows &windows = TWindows::Get();
    windows.WriteList(state.range(0));
    windows.Main->LoadAlarmList();
    for (auto _ : state)
        windows.Main->SaveAlarmList();
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_SaveAlarmList)->Arg(10)->Arg(100)->Arg(1000)->Complexity(benchmark::oN);

// The 100 MB list: 81,856 records of 1,281 bytes.
constexpr std::int64_t HundredMegabytes = 81856;

BENCHMARK(BM_LoadAlarmList)
    ->Name("BM_LoadAlarmList/100MB")
    ->Arg(HundredMegabytes)
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveAlarmList)
    ->Name("BM_SaveAlarmList/100MB")
    ->Arg(HundredMegabytes)
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);

// The five-second check over the whole list, none of it due.
void BM_DueCheckAlarmList(benchmark::State &state)
{
    TWindows &windows = TWindows::Get();
    windows.WriteList(state.range(0), "15.12.2099");
    windows.Main->LoadAlarmList();
    for (auto _ : state)
        windows.Main->DueCheckTimerTimer(nullptr);
}
BENCHMARK(BM_DueCheckAlarmList)->Arg(HundredMegabytes)->Iterations(3)->Unit(benchmark::kMillisecond);

// Showing the options window over the whole list and painting it, shown and hidden again.
void BM_ShowOptionsWindow(benchmark::State &state)
{
    TWindows &windows = TWindows::Get();
    windows.WriteList(state.range(0));
    windows.Main->LoadAlarmList();
    QImage image(windows.Main->size(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        windows.Main->show();
        QCoreApplication::processEvents();
        windows.Main->render(&image);
        windows.Main->hide();
        QCoreApplication::processEvents();
    }
}
BENCHMARK(BM_ShowOptionsWindow)->Arg(HundredMegabytes)->Iterations(3)->Unit(benchmark::kMillisecond);

} // namespace
