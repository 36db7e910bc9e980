// The single-instance channel on real sockets: the names it gives displays, the folder it picks,
// and how it keeps peers that connect and say nothing from holding it up.
#include "ChannelListener.h"
#include "InstanceChannel.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QScopeGuard>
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

// Also the start of the lock file's name, which lockFileName rebuilds, so the channels and the
// planted traps have to share it.
const std::string channelName = "Qor_One_Instance_Specification!";

// A peer's socket connected to the path, or -1.
int connectPeer(const std::string &path)
{
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // Cuts a path that is too long and still ends it with a zero; the address was zeroed above.
    std::snprintf(address.sun_path, sizeof address.sun_path, "%s", path.c_str());
    // A Unix stream connection is complete once it stands in the listener's queue, so this returns
    // before the listener has accepted anything.
    const int peer = socket(AF_UNIX, SOCK_STREAM, 0);
    if (peer >= 0 && ::connect(peer, reinterpret_cast<const sockaddr *>(&address), sizeof address) != 0) {
        close(peer);
        return -1;
    }
    return peer;
}

// A listening socket at the path that accepts nothing until the test does, its queue full.
int fullListener(const std::string &path, std::vector<int> &queued)
{
    // Non-blocking, so that the accept loop in postsNeverWaitForAListener gets -1 from an empty
    // queue instead of hanging.
    const int listener = socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::snprintf(address.sun_path, sizeof address.sun_path, "%s", path.c_str());
    if (bind(listener, reinterpret_cast<const sockaddr *>(&address), sizeof address) != 0 ||
        listen(listener, 0) != 0)
        return -1;
    // Connects until one attempt fails. The peers are non-blocking, so a full queue refuses at
    // once, and that refusal is the sign that the queue has no room left. The caller gets the
    // queued peers and has to close them.
    for (;;) {
        const int peer = socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK, 0);
        if (::connect(peer, reinterpret_cast<const sockaddr *>(&address), sizeof address) != 0) {
            close(peer);
            return listener;
        }
        queued.push_back(peer);
    }
}

// Whether the listener has closed its end of a peer's connection.
bool closedByListener(int peer)
{
    char byte;
    // A closed stream reads as 0 bytes. MSG_DONTWAIT turns an open but silent connection into -1
    // instead of a wait, and MSG_PEEK leaves a waiting byte in place, so asking repeatedly changes
    // nothing.
    return recv(peer, &byte, 1, MSG_DONTWAIT | MSG_PEEK) == 0;
}

// The processor time this process has used, user and system, in milliseconds.
qint64 processorTimeMs()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    // Seconds and microseconds are summed apart: 1 s + 0 s and 300000 us + 250000 us give 1000 +
    // 550 = 1550 ms.
    return (usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1000 +
           (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1000;
}

// What stands at the lock's path before a channel starts. File plants nothing: plantAtLock has no
// branch for it, and the channel makes its own lock file there.
enum class TLockPlace
{
    File,
    Link,
    Folder
};

// Where a channel settles: the runtime folder, the one in /tmp or the one in the cache folder.
enum class TFolder
{
    Runtime,
    Tmp,
    Cache
};

// What MakePrivateFolder finds at the path it is given; privateFolder builds each state by hand.
enum class TFolderState
{
    Missing,
    Private,
    OpenToOthers,
    OtherUsers,
    Link,
    File
};

} // namespace

// Channels find their folders through the environment, so init points it at new temporary folders
// before each test row and a test plants its obstacles before it constructs a channel. The folder
// in /tmp is the one place that outlives a test, which is why cleanup deals with it alone.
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
    void privateFolder_data();
    void privateFolder();
    void cacheFolder_data();
    void cacheFolder();
    void noUsableFolderMeansNoChannel();
    void silentConnectionEndsAtItsDeadline();
    void newConnectionPushesTheOldestOut();
    void outOfDescriptorsTheListenerRests();
    void postsNeverWaitForAListener();

private:
    // Puts something at the lock's place of a folder, as a leftover or a planted trap would.
    void plantAtLock(const std::string &folder, TLockPlace place);
    // Has to match the name the channel itself builds, or the traps would lie where no channel
    // looks and cleanup would miss the lock.
    std::string lockFileName() const;

    std::string folderOf(TFolder folder) const;

    // Replacing the pointer in init deletes the previous folder with its contents, planted links
    // included.
    std::unique_ptr<QTemporaryDir> m_runtime;
    std::unique_ptr<QTemporaryDir> m_cache;
    std::string m_display;
};

void TestInstanceChannel::init()
{
    m_runtime = std::make_unique<QTemporaryDir>();
    QVERIFY(m_runtime->isValid());
    // The channel passes over a runtime folder that is open to others, so the mode is set here
    // explicitly; folderChoice changes it afterwards for its rows.
    QVERIFY(chmod(m_runtime->path().toLocal8Bit().constData(), 0700) == 0);
    qputenv("XDG_RUNTIME_DIR", m_runtime->path().toLocal8Bit());
    m_cache = std::make_unique<QTemporaryDir>();
    QVERIFY(m_cache->isValid());
    qputenv("XDG_CACHE_HOME", m_cache->path().toLocal8Bit());
    // A display of this process alone: the fallback folder in /tmp is shared with every other
    // process of the user.
    m_display = ":" + std::to_string(getpid());
    qputenv("DISPLAY", QByteArray::fromStdString(m_display));
}

// The channel leaves its lock file behind on purpose; in the shared fallback folder the test
// removes what it put there.
void TestInstanceChannel::cleanup()
{
    const std::string lock = folderOf(TFolder::Tmp) + "/" + lockFileName();
    // unlink takes a file or a link and rmdir an empty folder. Whichever does not fit fails
    // without harm, so the results are not looked at.
    unlink(lock.c_str());
    rmdir(lock.c_str());
}

std::string TestInstanceChannel::folderOf(TFolder folder) const
{
    switch (folder) {
    case TFolder::Runtime:
        // Read from the environment and not from m_runtime, because folderChoice may have moved
        // the runtime folder one level deeper.
        return qEnvironmentVariable("XDG_RUNTIME_DIR").toStdString();
    case TFolder::Tmp:
        // The folder in /tmp comes first and the one in the cache folder second; cacheFolder
        // checks that order.
        return TInstanceChannel::FallbackFolders().front();
    case TFolder::Cache:
        return m_cache->path().toStdString() + "/VeskClock";
    }
    return {};
}

std::string TestInstanceChannel::lockFileName() const
{
    // For user 1000 and process 4711 this gives "Qor_One_Instance_Specification!-1000-:4711.lock".
    return channelName + "-" + std::to_string(geteuid()) + "-" + m_display + ".lock";
}

void TestInstanceChannel::plantAtLock(const std::string &folder, TLockPlace place)
{
    // The link points to "bait", which does not exist. Opening the lock through the link with
    // leave to create would make that file, and the tests look for it afterwards.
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
    // The screen after the dot is dropped, so ":131.0" and ":131.1" lead to the same channel as
    // ":131".
    QTest::newRow("local with screen") << ":131.0" << ":131";
    QTest::newRow("local, other screen") << ":131.1" << ":131";
    QTest::newRow("unix host") << "unix:131" << ":131";
    QTest::newRow("unix host with screen") << "unix:131.0" << ":131";
    QTest::newRow("unix protocol") << "unix/:131" << ":131";
    QTest::newRow("unix protocol and host") << "unix/unix:131.0" << ":131";
    // The number is normalised, not copied: "0131" and "131" are the same display.
    QTest::newRow("leading zero") << ":0131" << ":131";
    // A host other than "unix" stays in the name, since display 10 there is not the local display
    // 10.
    QTest::newRow("tcp") << "localhost:10.0" << "localhost:10";
    QTest::newRow("tcp, no screen") << "localhost:10" << "localhost:10";
    QTest::newRow("tcp protocol") << "tcp/localhost:10" << "localhost:10";
    QTest::newRow("host in capitals") << "LocalHost:10" << "localhost:10";
    QTest::newRow("other host") << "clock.example.org:2.1" << "clock.example.org:2";
    // The last colon parts host from number; the brackets become underscores while the colons
    // inside the host stay.
    QTest::newRow("ipv6 host") << "[::1]:3" << "_::1_:3";
    // The text up to the slash goes as a protocol, which leaves "c" and a line break, and the
    // break becomes an underscore.
    QTest::newRow("host with odd characters") << "a b/c\n:4" << "c_:4";
    QTest::newRow("unset") << "" << "none";
    // From here on nothing parses as a display, so the text is kept whole, screen part included,
    // and only unfit characters are replaced.
    QTest::newRow("no number") << "unix:" << "unix:";
    QTest::newRow("number not a number") << ":x1" << ":x1";
    QTest::newRow("empty screen") << ":1." << ":1.";
    QTest::newRow("screen not a number") << ":1.x" << ":1.x";
    QTest::newRow("number too large") << ":99999999999" << ":99999999999";
    // The name becomes part of a file name, so the slash has to go: "../x y" would otherwise point
    // out of the folder.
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
    // The length the runtime folder's whole path is brought to; 0 leaves the folder as init made
    // it.
    QTest::addColumn<int>("depth");
    QTest::addColumn<TLockPlace>("lockPlace");
    QTest::addColumn<TLockPlace>("tmpLockPlace");
    QTest::addColumn<TFolder>("folder");
    const auto file = TLockPlace::File;
    const auto link = TLockPlace::Link;
    // clang-format off
    QTest::newRow("private runtime folder") << mode_t(0700) << 0 << file << file << TFolder::Runtime;
    // On Linux sun_path has 108 bytes. A folder of 100 characters leaves seven for the slash and
    // the file name and one for the closing zero, so the channel has to move on to /tmp.
    QTest::newRow("runtime folder of 100 characters") << mode_t(0700) << 100 << file << file << TFolder::Tmp;
    QTest::newRow("runtime folder open to others") << mode_t(0755) << 0 << file << file << TFolder::Tmp;
    QTest::newRow("link at the lock's place") << mode_t(0700) << 0 << link << file << TFolder::Tmp;
    QTest::newRow("folder at the lock's place") << mode_t(0700) << 0 << TLockPlace::Folder << file << TFolder::Tmp;
    // Two obstacles at once: the mode rules out the runtime folder and the link rules out /tmp,
    // which leaves the cache folder.
    QTest::newRow("/tmp folder unusable too") << mode_t(0755) << 0 << file << link << TFolder::Cache;
    // clang-format on
}

// Wherever the channel settles, it works there: it takes the lock, listens and hears a message.
void TestInstanceChannel::folderChoice()
{
    QFETCH(mode_t, mode);
    QFETCH(int, depth);
    QFETCH(TLockPlace, lockPlace);
    QFETCH(TLockPlace, tmpLockPlace);
    QFETCH(TFolder, folder);
    std::string runtime = m_runtime->path().toStdString();
    if (depth > 0) {
        // Pads with one folder name: from a path of 30 characters to a depth of 100 it adds the
        // slash and 69 letters, 30 + 1 + 69 = 100.
        runtime += "/" + std::string(depth - runtime.size() - 1, 'd');
        QVERIFY(mkdir(runtime.c_str(), 0700) == 0);
        qputenv("XDG_RUNTIME_DIR", QByteArray::fromStdString(runtime));
    }
    // chmod and not the mode given to mkdir, because the umask does not touch it.
    QVERIFY(chmod(runtime.c_str(), mode) == 0);
    plantAtLock(runtime, lockPlace);
    // The call stands first in the condition because it also creates the folder, which plantAtLock
    // needs in the next step, whatever the row expects. Only rows that should settle in /tmp are
    // skipped when it fails.
    if (!TInstanceChannel::MakePrivateFolder(folderOf(TFolder::Tmp)) && folder == TFolder::Tmp)
        QSKIP("the folder in /tmp is not private here");
    plantAtLock(folderOf(TFolder::Tmp), tmpLockPlace);

    TChannelListener listener(channelName, 0);
    QVERIFY(listener.Channel.IsUsable());
    const std::string chosen = folderOf(folder);
    // The slash keeps a folder whose name merely begins like the chosen one from passing.
    QVERIFY(listener.Channel.SocketPath(0).starts_with(chosen + "/"));
    struct stat info
    {};
    // lstat describes the path itself; stat would follow a link and report its target.
    QVERIFY(lstat(chosen.c_str(), &info) == 0);
    QCOMPARE(info.st_uid, geteuid());
    // The runtime folder has the mode the row gave it; the other two are made private by
    // MakePrivateFolder.
    if (folder != TFolder::Runtime)
        QCOMPARE(info.st_mode & 0777, mode_t(0700));
    QVERIFY(listener.Listening);
    QVERIFY(listener.Channel.Post(0, {1, 77}));
    // The message arrives through the event loop, which the QTRY macro keeps running while it
    // waits.
    QTRY_COMPARE(listener.Heard.size(), size_t(1));
    // A planted link leads nowhere: nothing was created through it.
    QVERIFY(!QFile::exists(m_runtime->filePath("bait")));
}

void TestInstanceChannel::privateFolder_data()
{
    QTest::addColumn<TFolderState>("state");
    QTest::addColumn<bool>("usable");
    QTest::newRow("missing") << TFolderState::Missing << true;
    QTest::newRow("private") << TFolderState::Private << true;
    QTest::newRow("open to others") << TFolderState::OpenToOthers << false;
    QTest::newRow("another user's") << TFolderState::OtherUsers << false;
    QTest::newRow("link to a private folder") << TFolderState::Link << false;
    QTest::newRow("plain file") << TFolderState::File << false;
}

// What another user can plant before the first start: a folder of their own (made private to
// them or open), a link, a file. None is used; a folder made here is private.
void TestInstanceChannel::privateFolder()
{
    QFETCH(TFolderState, state);
    QFETCH(bool, usable);
    const std::string folder = m_cache->filePath("VeskClock").toStdString();
    const std::string target = m_cache->filePath("target").toStdString();
    // The target is private, so the row with the link can only be refused for being a link.
    QVERIFY(mkdir(target.c_str(), 0700) == 0);
    switch (state) {
    case TFolderState::Missing:
        break;
    case TFolderState::Private:
    case TFolderState::OpenToOthers:
        QVERIFY(mkdir(folder.c_str(), state == TFolderState::Private ? 0700 : 0777) == 0);
        // The umask trims the mode given to mkdir, 0777 to 0755 under a umask of 022; chmod sets
        // it exactly.
        QVERIFY(chmod(folder.c_str(), state == TFolderState::Private ? 0700 : 0777) == 0);
        break;
    case TFolderState::OtherUsers:
        if (geteuid() != 0)
            QSKIP("only root can make a folder of another user");
        QVERIFY(mkdir(folder.c_str(), 0700) == 0);
        QVERIFY(chown(folder.c_str(), 65534, 65534) == 0);
        break;
    case TFolderState::Link:
        QVERIFY(symlink(target.c_str(), folder.c_str()) == 0);
        break;
    case TFolderState::File:
        // One check covers both calls: if open fails, close gets -1 and fails too.
        QVERIFY(close(open(folder.c_str(), O_CREAT | O_WRONLY, 0600)) == 0);
        break;
    }
    QCOMPARE(TInstanceChannel::MakePrivateFolder(folder), usable);
    if (state == TFolderState::Missing) {
        struct stat info
        {};
        QVERIFY(lstat(folder.c_str(), &info) == 0);
        QCOMPARE(info.st_mode & 0777, mode_t(0700));
    }
}

void TestInstanceChannel::cacheFolder_data()
{
    QTest::addColumn<QByteArray>("cacheHome");
    QTest::addColumn<QString>("folder");
    QTest::newRow("cache home") << QByteArray("/c/x") << "/c/x/VeskClock";
    // A relative cache home counts as none, so the folder falls back to .cache under HOME, which
    // the test sets to "/h" below its temporary folder.
    QTest::newRow("cache home relative") << QByteArray("c/x") << "/h/.cache/VeskClock";
    QTest::newRow("cache home empty") << QByteArray() << "/h/.cache/VeskClock";
}

// After /tmp, the fallback lies in the user's own cache folder, where no other user can be first.
void TestInstanceChannel::cacheFolder()
{
    QFETCH(QByteArray, cacheHome);
    QFETCH(QString, folder);
    const QByteArray home = m_cache->path().toLocal8Bit() + "/h";
    const QByteArray root = m_cache->path().toLocal8Bit();
    // init does not set HOME again, so the old value is read into the guard here, before the next
    // line replaces it, and is put back on any way out.
    const auto restoreHome = qScopeGuard([home = qgetenv("HOME")] { qputenv("HOME", home); });
    qputenv("HOME", home);
    // Absolute rows move below the temporary folder; a relative or empty one is passed on
    // unchanged, as that is what the row is about.
    qputenv("XDG_CACHE_HOME", cacheHome.startsWith('/') ? root + cacheHome : cacheHome);
    const std::vector<std::string> folders = TInstanceChannel::FallbackFolders();
    QCOMPARE(folders.size(), size_t(2));
    QCOMPARE(folders[0], "/tmp/VeskClock-" + std::to_string(geteuid()));
    QCOMPARE(QString::fromStdString(folders[1]), QString::fromLocal8Bit(root) + folder);
}

void TestInstanceChannel::noUsableFolderMeansNoChannel()
{
    plantAtLock(m_runtime->path().toStdString(), TLockPlace::Link);
    for (const std::string &fallback : TInstanceChannel::FallbackFolders()) {
        // A trap needs an existing folder, which this call makes. One that cannot be private is no
        // use to the channel either, so it needs no trap.
        if (!TInstanceChannel::MakePrivateFolder(fallback))
            continue;
        plantAtLock(fallback, TLockPlace::Link);
    }
    TInstanceChannel channel(channelName);
    QVERIFY(!channel.IsUsable());
    // An unusable channel still answers its calls, with false, so a caller may go on without one.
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
    // The clock starts a little after the connection was made, so the measured time may fall short
    // of the deadline; 100 ms allow for that.
    QVERIFY(clock.elapsed() >= TInstanceChannel::MessageDeadlineMs - 100);
    close(silent);
}

void TestInstanceChannel::newConnectionPushesTheOldestOut()
{
    TChannelListener listener(channelName, 1);
    QVERIFY(listener.Listening);
    std::vector<int> silent;
    // The <= makes one connection more than the listener keeps, so exactly one has to go.
    for (int i = 0; i <= TInstanceChannel::MaxConnections; ++i) {
        silent.push_back(connectPeer(listener.Channel.SocketPath(1)));
        QVERIFY(silent.back() >= 0);
        // Runs the event loop so that the listener can take the peers one by one, in the order
        // they connected.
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
    // Sent and closed before the event loop runs again, so the connection is still unaccepted when
    // the descriptors run out. The bytes stay readable after the peer has closed.
    close(peer);

    rlimit limit{};
    QVERIFY(getrlimit(RLIMIT_NOFILE, &limit) == 0);
    rlimit lowered = limit;
    // Only the soft limit drops, so the old one can be restored without privileges, and a few
    // hundred copies are enough to fill the table.
    lowered.rlim_cur = 256;
    QVERIFY(setrlimit(RLIMIT_NOFILE, &lowered) == 0);
    std::vector<int> filler{open("/dev/null", O_RDONLY | O_CLOEXEC)};
    // dup returns -1 once no descriptor is free, which ends the loop.
    for (int descriptor = dup(filler[0]); descriptor >= 0; descriptor = dup(filler[0]))
        filler.push_back(descriptor);

    const qint64 processorBefore = processorTimeMs();
    QTest::qWait(1000);
    const qint64 processorUsed = processorTimeMs() - processorBefore;

    // Given back before the results are judged: a failing check returns at once and would leave
    // the process without descriptors for the tests that follow.
    for (const int descriptor : filler)
        close(descriptor);
    QVERIFY(setrlimit(RLIMIT_NOFILE, &limit) == 0);
    // The waiting connection keeps the listening socket readable, so a listener that tried again
    // without pause would use most of the second.
    QVERIFY2(processorUsed < 100, qPrintable(QString("%1 ms of processor time in 1 s").arg(processorUsed)));
    // Nothing has run the event loop since the descriptors came back, so this covers the starved
    // second alone; the next line lets the listener catch up.
    QVERIFY(listener.Heard.empty());
    QTRY_COMPARE(listener.Heard.size(), size_t(1));
    QCOMPARE(listener.Heard[0].Handle, 9u);
}

// Stray announcements name reply addresses that nobody listens on, or whose listener accepts
// nothing: every post returns at once, and while the listener stays jammed only the newest
// MaxPendingPosts wait for room, delivered once it accepts again.
void TestInstanceChannel::postsNeverWaitForAListener()
{
    TInstanceChannel channel(channelName);
    std::vector<int> queued;
    const int jammed = fullListener(channel.SocketPath(7), queued);
    QVERIFY(jammed >= 0);
    QVERIFY(!queued.empty());

    constexpr int posts = 30;
    QElapsedTimer clock;
    clock.start();
    for (int i = 0; i < posts; ++i) {
        // Numbers 8 to 37 have no listener and the post reports false; number 7 has one that is
        // full, and true there means the message is kept for later.
        QVERIFY(!channel.Post(8 + i, {1, 1}));
        QVERIFY(channel.Post(7, {1, std::uint64_t(i)}));
    }
    // Waiting for room in the queue took a second a post.
    QVERIFY2(clock.elapsed() < 1000,
             qPrintable(QString("%1 posts took %2 ms").arg(2 * posts).arg(clock.elapsed())));

    std::vector<std::uint64_t> heard;
    // Listens for the whole time and does not stop at the expected count, so a message beyond the
    // newest ones would show up as well.
    QDeadlineTimer deadline(TInstanceChannel::PostPatienceMs);
    while (!deadline.hasExpired()) {
        // Gives the channel its turn to deliver into the room made by the accepts of the round
        // before.
        QCoreApplication::processEvents();
        for (int peer = accept(jammed, nullptr, nullptr); peer >= 0;
             peer = accept(jammed, nullptr, nullptr)) {
            char bytes[TInstanceChannel::MessageSize];
            // The silent peers that filled the queue come out first; they have sent nothing, so
            // recv returns -1 and only whole messages are counted.
            if (recv(peer, bytes, sizeof bytes, MSG_DONTWAIT) == sizeof bytes)
                heard.push_back(TInstanceChannel::Decode(QByteArray(bytes, sizeof bytes))->Handle);
            close(peer);
        }
        QTest::qSleep(5);
    }
    std::vector<std::uint64_t> newest;
    // If MaxPendingPosts were 8, this would list 22 to 29, oldest first, so the order of delivery
    // is checked too.
    for (int i = posts - TInstanceChannel::MaxPendingPosts; i < posts; ++i)
        newest.push_back(std::uint64_t(i));
    QCOMPARE(heard, newest);
    for (const int peer : queued)
        close(peer);
    close(jammed);
}

// Gives the tests an event loop but no connection to a display, so init can set DISPLAY to one
// that need not exist.
QTEST_GUILESS_MAIN(TestInstanceChannel)
#include "tst_InstanceChannel.moc"
