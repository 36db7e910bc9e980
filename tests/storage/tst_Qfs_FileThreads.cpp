#include "Qfs_File.h"
#include "StorageFiles.h"

#include <QTemporaryDir>
#include <QtTest>

#include <atomic>
#include <barrier>
#include <mutex>
#include <thread>
#include <vector>

using namespace StorageFiles;

namespace {

constexpr int Rounds = 300;
constexpr std::uint16_t OutsideCode = 1; // raised by ReportEvent directly, outside any operation
constexpr std::size_t FileSizeReports = 7;
constexpr std::size_t SeekReports = 2;

struct Report
{
    std::thread::id thread;
    std::uint16_t code;
};

} // namespace

// One component used by several threads at once: each operation runs whole, and the report
// handler runs under the file lock and the event lock.
class tst_Qfs_FileThreads : public QObject
{
    Q_OBJECT

private slots:
    void operationsStayWholeAndHandlersNeverOverlap();
};

void tst_Qfs_FileThreads::operationsStayWholeAndHandlersNeverOverlap()
{
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString path = folder.filePath("alarm.lst");
    writeFile(path, QByteArray(1000, 'x'));
    TQfs_File file;
    file.SetFileName(native(path));
    QCOMPARE(file.OpenFile(), 0);

    std::mutex logMutex; // guards the log itself, so a broken lock shows as a failure, not a crash
    std::vector<Report> log;
    std::atomic<int> handlersRunning = 0;
    std::atomic<bool> overlapped = false;
    file.SetSystemEvent([&](TQfs_Base *, TEventSender, TEventType, std::uint16_t eCode, const std::string &) {
        if (++handlersRunning != 1)
            overlapped = true;
        {
            const std::lock_guard guard(logMutex);
            log.push_back({std::this_thread::get_id(), eCode});
        }
        std::this_thread::yield();
        --handlersRunning;
    });

    std::barrier start(3);
    std::atomic<int> wrongSizes = 0;
    std::atomic<int> wrongSeeks = 0;
    std::thread sizer([&] {
        start.arrive_and_wait();
        for (int round = 0; round < Rounds; ++round)
            if (file.FileSize() != 1000)
                ++wrongSizes;
    });
    std::thread seeker([&] {
        start.arrive_and_wait();
        for (int round = 0; round < Rounds; ++round)
            if (file.SeekFile(0, round) != round)
                ++wrongSeeks;
    });
    std::thread outsider([&] {
        start.arrive_and_wait();
        for (int round = 0; round < Rounds; ++round)
            file.ReportEvent(esFile, etInformation, OutsideCode, "outside");
    });
    const std::thread::id sizerId = sizer.get_id();
    sizer.join();
    seeker.join();
    outsider.join();
    file.SetSystemEvent(nullptr);

    QVERIFY(!overlapped);
    QCOMPARE(wrongSizes.load(), 0);
    QCOMPARE(wrongSeeks.load(), 0);
    QCOMPARE(log.size(), Rounds * (FileSizeReports + SeekReports + 1));

    // Reports of operations come in unbroken runs per thread, each run a whole number of operations.
    std::vector<std::pair<std::thread::id, std::size_t>> runs;
    for (const Report &report : log) {
        if (report.code == OutsideCode)
            continue;
        if (runs.empty() || runs.back().first != report.thread)
            runs.emplace_back(report.thread, 0);
        ++runs.back().second;
    }
    for (const auto &[thread, length] : runs) {
        const std::size_t whole = thread == sizerId ? FileSizeReports : SeekReports;
        QCOMPARE(length % whole, std::size_t{0});
    }
}

QTEST_GUILESS_MAIN(tst_Qfs_FileThreads)
#include "tst_Qfs_FileThreads.moc"
