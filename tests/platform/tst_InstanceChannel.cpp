// The single-instance channel on real sockets: the names it gives displays, the folder it picks,
// and how it keeps peers that connect and say nothing from holding it up.
#include "ChannelListener.h"
#include "InstanceChannel.h"

#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTest>
#include <cstdio>
#include <fcntl.h>
#include <memory>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>
#include <vector>

namespace {

const std::string channelName = "Qor_One_Instance_Specification!";

// A peer's socket connected to the path, or -1.
int connectPeer(const std::string &path)
{
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::snprintf(address.sun_path, sizeof address.sun_path, "%s", path.c_str());
    const int peer = socket(AF_UNIX, SOCK_STREAM, 0);
    if (peer >= 0 && ::connect(peer, reinterpret_cast<const sockaddr *>(&address), sizeof address) != 0) {
        close(peer);
        return -1;
    }
    return peer;
}

// Whether the listener has closed its end of a peer's connection.
bool closedByListener(int peer)
{
    char byte;
    return recv(peer, &byte, 1, MSG_DONTWAIT | MSG_PEEK) == 0;
}

// The processor time this process has used, user and system, in milliseconds.
qint64 processorTimeMs()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return (usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1000 +
           (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1000;
}

enum class TLockPlace
{
    File,
    Link,
    Folder
};

} // namespace

class TestInstanceChannel : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void displayName_data();
    void displayName();
    void folderChoice_data();
    void folderChoice();
    void noUsableFolderMeansNoChannel();
    void silentConnectionEndsAtItsDeadline();
    void newConnectionPushesTheOldestOut();
    void outOfDescriptorsTheListenerRests();

private:
    // Puts something at the lock's place of a folder, as a leftover or a planted trap would.
    void plantAtLock(const std::string &folder, TLockPlace place);
    std::string lockFileName() const;

    std::unique_ptr<QTemporaryDir> m_runtime;
    std::string m_display;
};

void TestInstanceChannel::init()
{
    m_runtime = std::make_unique<QTemporaryDir>();
    QVERIFY(m_runtime->isValid());
    QVERIFY(chmod(m_runtime->path().toLocal8Bit().constData(), 0700) == 0);
    qputenv("XDG_RUNTIME_DIR", m_runtime->path().toLocal8Bit());
    // A display of this process alone: the fallback folder in /tmp is shared with every other
    // process of the user.
    m_display = ":" + std::to_string(getpid());
    qputenv("DISPLAY", QByteArray::fromStdString(m_display));
}

// The channel leaves its lock file behind on purpose; in the shared fallback folder the test
// removes what it put there.
void TestInstanceChannel::cleanup()
{
    const std::string fallback = TInstanceChannel::FallbackFolder();
    if (!fallback.empty())
        QDir(QString::fromStdString(fallback)).remove(QString::fromStdString(lockFileName()));
}

std::string TestInstanceChannel::lockFileName() const
{
    return channelName + "-" + std::to_string(geteuid()) + "-" + m_display + ".lock";
}

void TestInstanceChannel::plantAtLock(const std::string &folder, TLockPlace place)
{
    const std::string lock = folder + "/" + lockFileName();
    if (place == TLockPlace::Link)
        QVERIFY(symlink(m_runtime->filePath("bait").toLocal8Bit().constData(), lock.c_str()) == 0);
    else if (place == TLockPlace::Folder)
        QVERIFY(mkdir(lock.c_str(), 0700) == 0);
}

void TestInstanceChannel::displayName_data()
{
    QTest::addColumn<QString>("display");
    QTest::addColumn<QString>("name");
    // clang-format off
    QTest::newRow("local") << ":131" << ":131";
    QTest::newRow("local with screen") << ":131.0" << ":131";
    QTest::newRow("local, other screen") << ":131.1" << ":131";
    QTest::newRow("unix host") << "unix:131" << ":131";
    QTest::newRow("unix host with screen") << "unix:131.0" << ":131";
    QTest::newRow("unix protocol") << "unix/:131" << ":131";
    QTest::newRow("unix protocol and host") << "unix/unix:131.0" << ":131";
    QTest::newRow("leading zero") << ":0131" << ":131";
    QTest::newRow("tcp") << "localhost:10.0" << "localhost:10";
    QTest::newRow("tcp, no screen") << "localhost:10" << "localhost:10";
    QTest::newRow("tcp protocol") << "tcp/localhost:10" << "localhost:10";
    QTest::newRow("host in capitals") << "LocalHost:10" << "localhost:10";
    QTest::newRow("other host") << "clock.example.org:2.1" << "clock.example.org:2";
    QTest::newRow("ipv6 host") << "[::1]:3" << "_::1_:3";
    QTest::newRow("host with odd characters") << "a b/c\n:4" << "c_:4";
    QTest::newRow("unset") << "" << "none";
    QTest::newRow("no number") << "unix:" << "unix:";
    QTest::newRow("number not a number") << ":x1" << ":x1";
    QTest::newRow("empty screen") << ":1." << ":1.";
    QTest::newRow("screen not a number") << ":1.x" << ":1.x";
    QTest::newRow("number too large") << ":99999999999" << ":99999999999";
    QTest::newRow("no colon, odd characters") << "../x y" << ".._x_y";
    // clang-format on
}

void TestInstanceChannel::displayName()
{
    QFETCH(QString, display);
    QFETCH(QString, name);
    QCOMPARE(QString::fromStdString(TInstanceChannel::DisplayName(display.toStdString())), name);
}

void TestInstanceChannel::folderChoice_data()
{
    QTest::addColumn<mode_t>("mode");
    QTest::addColumn<int>("depth");
    QTest::addColumn<TLockPlace>("lockPlace");
    QTest::addColumn<bool>("fallback");
    QTest::newRow("private runtime folder") << mode_t(0700) << 0 << TLockPlace::File << false;
    QTest::newRow("runtime folder of 100 characters") << mode_t(0700) << 100 << TLockPlace::File << true;
    QTest::newRow("runtime folder open to others") << mode_t(0755) << 0 << TLockPlace::File << true;
    QTest::newRow("link at the lock's place") << mode_t(0700) << 0 << TLockPlace::Link << true;
    QTest::newRow("folder at the lock's place") << mode_t(0700) << 0 << TLockPlace::Folder << true;
}

// Wherever the channel settles, it works there: it takes the lock, listens and hears a message.
void TestInstanceChannel::folderChoice()
{
    QFETCH(mode_t, mode);
    QFETCH(int, depth);
    QFETCH(TLockPlace, lockPlace);
    QFETCH(bool, fallback);
    std::string runtime = m_runtime->path().toStdString();
    if (depth > 0) {
        runtime += "/" + std::string(depth - runtime.size() - 1, 'd');
        QVERIFY(mkdir(runtime.c_str(), 0700) == 0);
        qputenv("XDG_RUNTIME_DIR", QByteArray::fromStdString(runtime));
    }
    QVERIFY(chmod(runtime.c_str(), mode) == 0);
    plantAtLock(runtime, lockPlace);

    TChannelListener listener(channelName, 0);
    QVERIFY(listener.Channel.IsUsable());
    const std::string folder = fallback ? TInstanceChannel::FallbackFolder() : runtime;
    QVERIFY(!folder.empty());
    QVERIFY(listener.Channel.SocketPath(0).starts_with(folder + "/"));
    if (fallback) {
        struct stat info
        {};
        QVERIFY(lstat(folder.c_str(), &info) == 0);
        QCOMPARE(info.st_mode & 0777, mode_t(0700));
        QCOMPARE(info.st_uid, geteuid());
    }
    QVERIFY(listener.Listening);
    QVERIFY(listener.Channel.Post(0, {1, 77}));
    QTRY_COMPARE(listener.Heard.size(), size_t(1));
    // A planted link leads nowhere: nothing was created through it.
    QVERIFY(!QFile::exists(m_runtime->filePath("bait")));
}

void TestInstanceChannel::noUsableFolderMeansNoChannel()
{
    const std::string fallback = TInstanceChannel::FallbackFolder();
    if (fallback.empty())
        QSKIP("the fallback folder in /tmp is not private here");
    plantAtLock(m_runtime->path().toStdString(), TLockPlace::Link);
    plantAtLock(fallback, TLockPlace::Link);
    TInstanceChannel channel(channelName);
    QVERIFY(!channel.IsUsable());
    QVERIFY(!channel.OtherInstanceRuns());
    QVERIFY(!channel.Listen(0));
    QVERIFY(!QFile::exists(m_runtime->filePath("bait")));
}

void TestInstanceChannel::silentConnectionEndsAtItsDeadline()
{
    TChannelListener listener(channelName, 1);
    QVERIFY(listener.Listening);
    const int silent = connectPeer(listener.Channel.SocketPath(1));
    QVERIFY(silent >= 0);
    QElapsedTimer clock;
    clock.start();
    QTRY_VERIFY_WITH_TIMEOUT(closedByListener(silent), TInstanceChannel::MessageDeadlineMs + 2000);
    QVERIFY(clock.elapsed() >= TInstanceChannel::MessageDeadlineMs - 100);
    close(silent);
}

void TestInstanceChannel::newConnectionPushesTheOldestOut()
{
    TChannelListener listener(channelName, 1);
    QVERIFY(listener.Listening);
    std::vector<int> silent;
    for (int i = 0; i <= TInstanceChannel::MaxConnections; ++i) {
        silent.push_back(connectPeer(listener.Channel.SocketPath(1)));
        QVERIFY(silent.back() >= 0);
        QTest::qWait(5);
    }
    QTRY_VERIFY(closedByListener(silent.front()));
    for (size_t i = 1; i < silent.size(); ++i)
        QVERIFY2(!closedByListener(silent[i]), qPrintable(QString("connection %1 was dropped").arg(i)));

    // A message still gets through the crowd.
    QVERIFY(listener.Channel.Post(1, {1, 5}));
    QTRY_COMPARE(listener.Heard.size(), size_t(1));
    for (const int peer : silent)
        close(peer);
}

// A message waits in the listener's queue while the process has no descriptor to accept it
// with; the listener neither spins meanwhile nor forgets it afterwards.
void TestInstanceChannel::outOfDescriptorsTheListenerRests()
{
    TChannelListener listener(channelName, 1);
    QVERIFY(listener.Listening);
    const int peer = connectPeer(listener.Channel.SocketPath(1));
    QVERIFY(peer >= 0);
    const QByteArray message = TInstanceChannel::Encode({1, 9});
    QCOMPARE(send(peer, message.constData(), size_t(message.size()), MSG_NOSIGNAL), ssize_t(message.size()));
    close(peer);

    rlimit limit{};
    QVERIFY(getrlimit(RLIMIT_NOFILE, &limit) == 0);
    rlimit lowered = limit;
    lowered.rlim_cur = 256;
    QVERIFY(setrlimit(RLIMIT_NOFILE, &lowered) == 0);
    std::vector<int> filler{open("/dev/null", O_RDONLY | O_CLOEXEC)};
    for (int descriptor = dup(filler[0]); descriptor >= 0; descriptor = dup(filler[0]))
        filler.push_back(descriptor);

    const qint64 processorBefore = processorTimeMs();
    QTest::qWait(1000);
    const qint64 processorUsed = processorTimeMs() - processorBefore;

    for (const int descriptor : filler)
        close(descriptor);
    QVERIFY(setrlimit(RLIMIT_NOFILE, &limit) == 0);
    QVERIFY2(processorUsed < 100, qPrintable(QString("%1 ms of processor time in 1 s").arg(processorUsed)));
    QVERIFY(listener.Heard.empty());
    QTRY_COMPARE(listener.Heard.size(), size_t(1));
    QCOMPARE(listener.Heard[0].Handle, 9u);
}

QTEST_MAIN(TestInstanceChannel)
#include "tst_InstanceChannel.moc"
