// The program's windows: a full paint of the options window with ten alarms, of the alarm
// editor and of a notification window, and the options window's LoadAlarmList and SaveAlarmList
// at 10, 100 and 1,000 alarms, which must grow linearly with the count. The list file lives in
// a private data folder.

#include "AlarmListFile.h"
#include "AlarmUnit.h"
#include "BudUnit.h"
#include "MainUnit.h"
#include "MaskEdit.h"
#include "Memo.h"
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

    void WriteList(std::int64_t count)
    {
        const TAlarmRecord alarm{"07:30", "15.12.2026", "Wake up\r\ntime to get going", "", "-", true};
        TQfs_File file;
        TAlarmListFile(file).Save(TAlarmListFile::DefaultPath(), std::vector<TAlarmRecord>(count, alarm));
    }

    std::unique_ptr<TMainForm> Main;
    std::unique_ptr<TAlarmForm> Notification;

private:
    TWindows()
    {
        qputenv("XDG_DATA_HOME", QFile::encodeName(m_dataHome.path()));
        BudForm = new TBudForm;
        WriteList(10);
        Main = std::make_unique<TMainForm>();
        // Nothing may fire while the benchmarks run.
        Main->ControlTimer->SetEnabled(false);
        Notification = std::make_unique<TAlarmForm>(Main.get());
        Notification->ShowAlarm("Wake up\r\ntime to get going", "/usr/bin/true");
        Notification->AlarmTimer->SetEnabled(false);
        BudForm->TimeEdit->SetText("07:30");
        BudForm->DateEdit->SetText("15.12.2026");
        BudForm->MessageMemo->SetText("Wake up\r\ntime to get going");
    }

    QTemporaryDir m_dataHome;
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
    TWindows::Get();
    paintWindow(state, *BudForm);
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

} // namespace
