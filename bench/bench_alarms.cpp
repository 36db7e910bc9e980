// The alarm list's own costs: reading and writing alarm.lst at 10, 100 and 1,000 records, which
// must grow linearly with the count, and the due-alarm check over a list of ten rows and over
// the 81,856 alarms of a 100 MB list.

#include "AlarmListFile.h"
#include "DueRule.h"
#include "Qfs_File.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <vector>

namespace {

std::vector<TAlarm> alarms(std::int64_t count)
{
    const TAlarm alarm{
        .Schedule = {"07:30", "15.12.2026"}, .Text = "Wake up\r\ntime to get going", .InUse = true};
    return std::vector<TAlarm>(std::size_t(count), alarm);
}

std::string listPath(const QTemporaryDir &folder)
{
    return folder.filePath("alarm.lst").toStdString();
}

void BM_AlarmListFileSave(benchmark::State &state)
{
    const QTemporaryDir folder;
    const std::vector<TAlarm> records = alarms(state.range(0));
    TQfs_File file;
    TAlarmListFile list(file);
    for (auto _ : state)
        benchmark::DoNotOptimize(list.Save(listPath(folder), records));
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_AlarmListFileSave)->Arg(10)->Arg(100)->Arg(1000)->Complexity(benchmark::oN);

void BM_AlarmListFileLoad(benchmark::State &state)
{
    const QTemporaryDir folder;
    TQfs_File file;
    TAlarmListFile list(file);
    list.Save(listPath(folder), alarms(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(list.Load(listPath(folder)));
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_AlarmListFileLoad)->Arg(10)->Arg(100)->Arg(1000)->Complexity(benchmark::oN);

// Ten alarms, some enabled, some due and some not, as the check meets them every five seconds.
void BM_DueCheckTenRows(benchmark::State &state)
{
    constexpr const char *times[] = {"06:00", "07:30", "08:15", "09:45", "10:00",
                                     "12:30", "15:00", "18:20", "21:05", "23:59"};
    std::vector<TAlarm> alarms;
    for (int i = 0; i < 10; ++i)
        alarms.push_back({.Schedule = {times[i], "15.12.2026"}, .InUse = i % 3 != 0});
    const TAlarmMoment now{2026, 12, 15, 10, 0, 0};
    for (auto _ : state)
        benchmark::DoNotOptimize(TDueRule::DueAlarms(alarms, now));
}
BENCHMARK(BM_DueCheckTenRows);

// A 100 MB list's 81,856 enabled alarms, none of them due yet, as the check meets them.
void BM_DueCheckHundredMegabytes(benchmark::State &state)
{
    const std::vector<TAlarm> list = alarms(81856);
    const TAlarmMoment now{2026, 12, 15, 7, 0, 0};
    for (auto _ : state)
        benchmark::DoNotOptimize(TDueRule::DueAlarms(list, now));
}
BENCHMARK(BM_DueCheckHundredMegabytes)->Unit(benchmark::kMillisecond);

} // namespace
