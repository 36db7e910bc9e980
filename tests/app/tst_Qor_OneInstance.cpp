// The single-instance channel and the handling of its messages, within one process: two
// channels on one private runtime folder stand for two instances.
#include "Application.h"
#include "ChannelListener.h"
#include "InstanceChannel.h"
#include "OptionsWindow.h"
#include "Qor_OneInstance.h"

#include <QDeadlineTimer>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <cerrno>
#include <cstdio>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>
#include <vector>

namespace {

// The channels in these tests are opened under the same name that TQor_OneInstance uses, otherwise
// they would not meet.
const std::string channelName = TQor_OneInstance::Name;

// Builds the address of a socket file. The copy is bounded by the size of sun_path and ends with a
// zero, so a longer path is cut short and not written past the array.
sockaddr_un addressOf(const std::string &path)
{
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::snprintf(address.sun_path, sizeof address.sun_path, "%s", path.c_str());
    return address;
}

// Sends raw bytes as one connection, as a foreign peer would. The listener runs in this thread,
// so a large message is written while the event loop drains it.
void sendRaw(const std::string &path, const QByteArray &bytes)
{
    // Non-blocking because the reader runs in this same thread: once the socket buffer was full, a
    // blocking send would wait for a reader that never gets its turn.
    const int peer = socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK, 0);
    QVERIFY(peer >= 0);
    const sockaddr_un address = addressOf(path);
    QVERIFY(::connect(peer, reinterpret_cast<const sockaddr *>(&address), sizeof address) == 0);
    qsizetype sent = 0;
    // Bounds the loop, so a listener that stops reading cannot hang the test. Running out of time
    // is not reported here; the caller's checks decide.
    QDeadlineTimer deadline(5000);
    while (sent < bytes.size() && !deadline.hasExpired()) {
        // The kernel may take only part of the bytes, so the next round goes on from what was
        // sent. MSG_NOSIGNAL turns writing to a closed connection into an EPIPE error; without it
        // SIGPIPE would end the test program.
        const ssize_t count = send(peer, bytes.constData() + sent, size_t(bytes.size() - sent), MSG_NOSIGNAL);
        if (count > 0)
            sent += count;
        else if (errno == EPIPE || errno == ECONNRESET)
            break; // the listener cut an oversized message off
        else
            QCoreApplication::processEvents();
    }
    // Closing tells the listener that no more bytes will follow.
    close(peer);
}

} // namespace

// The instances here share one thread and one event loop, so a message arrives only while a test
// lets events run, as QTRY_COMPARE and qWait do. Qt Test runs the slots in the order they are
// declared: replacedInstanceStepsDown has to stay at the end, because it leaves the application
// terminated and the tests before it check that it is not.
class TestOneInstance : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void peerCredentials_data();
    void peerCredentials();
    void peerOfRealSocketPair();
    void messageEncoding();
    void malformedMessagesAreDropped_data();
    void malformedMessagesAreDropped();
    void silentPeerHoldsNobodyUp();
    void lockTellsWhetherAnInstanceRuns();
    void staleSocketIsReplaced();
    void announcementIsAnsweredWithMainWindow();
    void showRequestShowsMainWindowAndIsAnswered();
    void settingsRequestIsAnsweredWithTheSettingsWindow();
    void announcementWithoutReplyAddressIsIgnored();
    void messagesNotForTheRunningInstanceChangeNothing_data();
    void messagesNotForTheRunningInstanceChangeNothing();
    void secondStartAnnouncesItselfAndStepsAsideOnAnswer();
    void laterStartIsAnsweredByAnInstanceThatListensLate();
    void requestCarriedOutOnlyWhenTheWindowShows_data();
    void requestCarriedOutOnlyWhenTheWindowShows();
    void silentRunningInstanceIsReplaced();
    void replacedInstanceStepsDown_data();
    void replacedInstanceStepsDown();

private:
    // One folder for all tests, removed with its contents when the test object goes. The channels
    // are local to each test, so their lock is free again when the next one starts.
    QTemporaryDir m_runtime;
};

void TestOneInstance::init()
{
    QVERIFY(m_runtime.isValid());
    // The XDG rules ask for a runtime folder that its owner alone can enter.
    QVERIFY(chmod(m_runtime.path().toLocal8Bit().constData(), 0700) == 0);
    // Must come before a test builds its first channel, so that the tests stay out of the user's
    // own session folder.
    qputenv("XDG_RUNTIME_DIR", m_runtime.path().toLocal8Bit());
}

// The application outlives each test and TQor_OneInstance changes this flag;
// silentRunningInstanceIsReplaced, for one, leaves it true.
void TestOneInstance::cleanup()
{
    TApplication::Instance()->ShowMainForm = false;
}

void TestOneInstance::peerCredentials_data()
{
    QTest::addColumn<uid_t>("peer");
    QTest::addColumn<bool>("heard");
    // Computed from the effective user, so the rows hold under whatever account runs the tests:
    // for root, 0 is heard and 1 is not.
    QTest::newRow("same user") << geteuid() << true;
    QTest::newRow("another user") << uid_t(geteuid() + 1) << false;
    QTest::newRow("no user") << uid_t(-1) << false;
}

void TestOneInstance::peerCredentials()
{
    QFETCH(uid_t, peer);
    QFETCH(bool, heard);
    QCOMPARE(TInstanceChannel::IsSameUser(peer), heard);
}

void TestOneInstance::peerOfRealSocketPair()
{
    // This process made both ends, so the kernel names its own user on each.
    int pair[2];
    QVERIFY(socketpair(AF_UNIX, SOCK_STREAM, 0, pair) == 0);
    QVERIFY(TInstanceChannel::PeerIsSameUser(pair[0]));
    QVERIFY(TInstanceChannel::PeerIsSameUser(pair[1]));
    close(pair[0]);
    close(pair[1]);

    // A pipe is no socket and -1 is no descriptor, so neither has a peer to ask about. A failed
    // query must count as a stranger, never as the same user.
    int pipeEnds[2];
    QVERIFY(pipe(pipeEnds) == 0);
    QVERIFY(!TInstanceChannel::PeerIsSameUser(pipeEnds[0]));
    close(pipeEnds[0]);
    close(pipeEnds[1]);
    QVERIFY(!TInstanceChannel::PeerIsSameUser(-1));
}

void TestOneInstance::messageEncoding()
{
    // Eight different bytes in the handle make the byte order visible: the code 2 becomes 02 00 00
    // 00, then the handle follows from its lowest byte ef up to 01, twelve bytes in all.
    const TInstanceMessage message{2, 0x0123456789abcdefULL};
    const QByteArray bytes = TInstanceChannel::Encode(message);
    QCOMPARE(bytes, QByteArray::fromHex("02000000efcdab8967452301"));
    const std::optional<TInstanceMessage> decoded = TInstanceChannel::Decode(bytes);
    QVERIFY(decoded);
    QCOMPARE(decoded->Code, message.Code);
    QCOMPARE(decoded->Handle, message.Handle);
}

void TestOneInstance::malformedMessagesAreDropped_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("empty") << QByteArray();
    // Eleven bytes, one fewer than a message has; the next row has thirteen.
    QTest::newRow("short") << QByteArray::fromHex("0100000000000000000000");
    QTest::newRow("one byte long") << QByteArray::fromHex("01000000000000000000000000");
    // One mebibyte does not normally fit into the socket buffer at once, so this row makes sendRaw
    // run the event loop, or stop early when the listener hangs up.
    QTest::newRow("oversized") << QByteArray(1 << 20, '\1');
}

void TestOneInstance::malformedMessagesAreDropped()
{
    QFETCH(QByteArray, bytes);
    QVERIFY(!TInstanceChannel::Decode(bytes));
    TChannelListener listener(channelName, 0);
    QVERIFY(listener.Listening);
    sendRaw(listener.Channel.SocketPath(0), bytes);
    // A good message after it arrives alone: the bad one was dropped, not merged into it.
    QVERIFY(listener.Channel.Post(0, {7, 8}));
    QTRY_COMPARE(listener.Heard.size(), size_t(1));
    // QTRY_COMPARE returns as soon as the count is 1. The extra wait gives a wrongly accepted
    // message time to turn up and raise it.
    QTest::qWait(50);
    QCOMPARE(listener.Heard.size(), size_t(1));
    QCOMPARE(listener.Heard[0].Code, 7u);
    QCOMPARE(listener.Heard[0].Handle, 8u);
}

void TestOneInstance::silentPeerHoldsNobodyUp()
{
    TChannelListener listener(channelName, 0);
    QVERIFY(listener.Listening);
    const int silent = socket(AF_UNIX, SOCK_STREAM, 0);
    const sockaddr_un address = addressOf(listener.Channel.SocketPath(0));
    // The leading colons pick the system's connect; inside a QObject the plain name would find
    // QObject::connect.
    QVERIFY(::connect(silent, reinterpret_cast<const sockaddr *>(&address), sizeof address) == 0);
    // Two of the twelve bytes, and then the connection stays open without a word.
    QVERIFY(send(silent, "\1\0", 2, MSG_NOSIGNAL) == 2);
    // Lets the listener take in the fragment first, so that the good message really comes second.
    QTest::qWait(20);

    QVERIFY(listener.Channel.Post(0, {1, 5}));
    QTRY_COMPARE(listener.Heard.size(), size_t(1));
    QCOMPARE(listener.Heard[0].Handle, 5u);
    // Hanging up leaves a message of two bytes, which must be dropped like any other short one:
    // the count stays at 1.
    close(silent);
    QTest::qWait(20);
    QCOMPARE(listener.Heard.size(), size_t(1));
}

void TestOneInstance::lockTellsWhetherAnInstanceRuns()
{
    // Held by pointer so that this instance can end in the middle of the test. It never listens,
    // yet it must count as running.
    auto first = std::make_unique<TInstanceChannel>(channelName);
    QVERIFY(!first->OtherInstanceRuns());
    TInstanceChannel second(channelName);
    QVERIFY(second.OtherInstanceRuns());
    QVERIFY(!second.Listen(0));
    first.reset();
    // The same channel is asked again and must look afresh: its earlier answer no longer holds
    // once the first instance is gone, and Listen, refused before, now succeeds.
    QVERIFY(!second.OtherInstanceRuns());
    QVERIFY(second.Listen(0));
}

void TestOneInstance::staleSocketIsReplaced()
{
    TInstanceChannel channel(channelName);
    // What a killed instance leaves: a socket file nobody listens on.
    const std::string path = channel.SocketPath(0);
    const int stale = socket(AF_UNIX, SOCK_STREAM, 0);
    const sockaddr_un address = addressOf(path);
    QVERIFY(bind(stale, reinterpret_cast<const sockaddr *>(&address), sizeof address) == 0);
    // Closing a bound socket does not remove its file, and binding to a path that exists fails, so
    // Listen has to clear the leftover away itself.
    close(stale);

    // A socket file alone is no sign of a running instance.
    QVERIFY(!channel.OtherInstanceRuns());
    QVERIFY(channel.Listen(0));
    std::vector<TInstanceMessage> heard;
    channel.OnMessage = [&heard](const TInstanceMessage &message) { heard.push_back(message); };
    // The channel posts to address 0, where it listens itself, so one object serves as both sender
    // and receiver.
    QVERIFY(channel.Post(0, {1, 99}));
    QTRY_COMPARE(heard.size(), size_t(1));
}

void TestOneInstance::announcementIsAnsweredWithMainWindow()
{
    TQor_OneInstance running(*TApplication::Instance());
    QVERIFY(running.IsFirstInstance());
    // 4242 plays the process ID of a later start. Such a start listens under its ID and sends it
    // as the message's handle, which tells the running instance where to answer.
    TChannelListener newInstance(channelName, 4242);
    QVERIFY(newInstance.Listening);

    // The handler is called directly, so only the answer travels through a socket.
    running.OneInstanceWndProc({TQor_OneInstance::AnnounceCode, 4242});
    QTRY_COMPARE(newInstance.Heard.size(), size_t(1));
    QCOMPARE(newInstance.Heard[0].Code, TQor_OneInstance::AnswerCode);
    // winId() creates the native window if there is none yet but does not show it, so the answer
    // can name a main window that is still hidden.
    QCOMPARE(newInstance.Heard[0].Handle, std::uint64_t(TApplication::Instance()->MainForm()->winId()));
    QVERIFY(!TApplication::Instance()->MainForm()->isVisible());
    QVERIFY(!TApplication::Instance()->Terminated());
}

// VeskClock --show: the running instance shows its main window, then answers as to any start.
void TestOneInstance::showRequestShowsMainWindowAndIsAnswered()
{
    TQor_OneInstance running(*TApplication::Instance());
    TChannelListener newInstance(channelName, 4244);
    QVERIFY(newInstance.Listening);

    running.OneInstanceWndProc({TQor_OneInstance::ShowCode, 4244});
    QTRY_COMPARE(newInstance.Heard.size(), size_t(1));
    QCOMPARE(newInstance.Heard[0].Code, TQor_OneInstance::AnswerCode);
    QVERIFY(TApplication::Instance()->MainForm()->isVisible());
    // The main form is shared by all tests, and later ones check that it is hidden.
    TApplication::Instance()->MainForm()->hide();
    QVERIFY(!TApplication::Instance()->Terminated());
}

// VeskClock --settings: the running instance shows its settings window, the main window stays
// hidden, and the answer names the settings window for the later start to bring forward.
void TestOneInstance::settingsRequestIsAnsweredWithTheSettingsWindow()
{
    TQor_OneInstance running(*TApplication::Instance());
    QWidget settingsWindow;
    // The callback both shows the window and returns it; the returned widget is the one whose
    // window ID goes into the answer.
    running.OnShowSettings = [&settingsWindow] {
        settingsWindow.show();
        return &settingsWindow;
    };
    TChannelListener newInstance(channelName, 4245);
    QVERIFY(newInstance.Listening);

    running.OneInstanceWndProc({TQor_OneInstance::SettingsCode, 4245});
    QTRY_COMPARE(newInstance.Heard.size(), size_t(1));
    QCOMPARE(newInstance.Heard[0].Code, TQor_OneInstance::AnswerCode);
    QCOMPARE(newInstance.Heard[0].Handle, std::uint64_t(settingsWindow.winId()));
    QVERIFY(settingsWindow.isVisible());
    QVERIFY(!TApplication::Instance()->MainForm()->isVisible());
    QVERIFY(!TApplication::Instance()->Terminated());
}

void TestOneInstance::announcementWithoutReplyAddressIsIgnored()
{
    TQor_OneInstance running(*TApplication::Instance());
    TChannelListener eavesdropper(channelName, 0);
    QVERIFY(!eavesdropper.Listening); // the running instance holds address 0
    // Handle 0 is the running instance's own address, so an answer sent there would come straight
    // back to it.
    running.OneInstanceWndProc({TQor_OneInstance::AnnounceCode, 0});
    QTest::qWait(50);
    QVERIFY(!TApplication::Instance()->Terminated());
}

// Unknown codes, and an answer: only a later start waits for one.
void TestOneInstance::messagesNotForTheRunningInstanceChangeNothing_data()
{
    QTest::addColumn<std::uint32_t>("code");
    QTest::newRow("0") << 0u;
    QTest::newRow("3") << 3u;
    QTest::newRow("largest") << 0xffffffffu;
    QTest::newRow("answer") << TQor_OneInstance::AnswerCode;
    // An instance steps down only when another has taken over address 0. Here it still holds that
    // address, so the order has no effect; replacedInstanceStepsDown shows the other case.
    QTest::newRow("step down, nobody took the place") << TQor_OneInstance::StepDownCode;
}

void TestOneInstance::messagesNotForTheRunningInstanceChangeNothing()
{
    QFETCH(std::uint32_t, code);
    TQor_OneInstance running(*TApplication::Instance());
    TChannelListener newInstance(channelName, 4243);
    running.OneInstanceWndProc({code, 4243});
    // Gives a wrong answer time to arrive before the list is checked for being empty.
    QTest::qWait(50);
    QVERIFY(newInstance.Heard.empty());
    QVERIFY(!TApplication::Instance()->MainForm()->isVisible());
    QVERIFY(!TApplication::Instance()->Terminated());
}

// The answer comes while the later start waits, before it has built anything.
void TestOneInstance::secondStartAnnouncesItselfAndStepsAsideOnAnswer()
{
    TChannelListener running(channelName, 0);
    QVERIFY(running.Listening);
    // This handler takes the place of the listener's own, so it has to record the message itself
    // before it answers.
    running.Channel.OnMessage = [&running](const TInstanceMessage &message) {
        running.Heard.push_back(message);
        running.Channel.Post(message.Handle, {TQor_OneInstance::AnswerCode, 0});
    };
    // Set beforehand, so that the false found below must come from the constructor of the later
    // start.
    TApplication::Instance()->ShowMainForm = true;
    TQor_OneInstance second(*TApplication::Instance());
    QVERIFY(!second.IsFirstInstance());
    QVERIFY(!TApplication::Instance()->ShowMainForm);
    QVERIFY(second.HandOver());
    QCOMPARE(running.Heard.size(), size_t(1));
    QCOMPARE(running.Heard[0].Code, TQor_OneInstance::AnnounceCode);
    QCOMPARE(running.Heard[0].Handle, std::uint64_t(getpid()));
    QVERIFY(!TApplication::Instance()->Terminated());
}

// A start beside an instance that has taken the lock but does not listen yet (it is starting
// too) is answered by it once it listens, instead of taking its place.
void TestOneInstance::laterStartIsAnsweredByAnInstanceThatListensLate()
{
    TInstanceChannel starting(channelName);
    // From here on this channel counts as the running instance, although nothing can be delivered
    // to it yet.
    QVERIFY(!starting.OtherInstanceRuns());
    std::vector<TInstanceMessage> heard;
    starting.OnMessage = [&](const TInstanceMessage &message) {
        heard.push_back(message);
        starting.Post(message.Handle, {TQor_OneInstance::AnswerCode, 77});
    };
    TQor_OneInstance second(*TApplication::Instance(), TQor_OneInstance::TRequest::MainForm);
    QVERIFY(!second.IsFirstInstance());
    // Listening begins a third of the way into the waiting time. The first attempt to send finds
    // nobody at address 0, so HandOver must keep trying while it waits.
    QTimer::singleShot(TQor_OneInstance::AnswerPatienceMs / 3, [&starting] { QVERIFY(starting.Listen(0)); });
    QVERIFY(second.HandOver());
    QVERIFY(second.RequestCarriedOut());
    // However often sending was tried, the request must arrive just once.
    QCOMPARE(heard.size(), size_t(1));
    QCOMPARE(heard[0].Code, TQor_OneInstance::ShowCode);
}

void TestOneInstance::requestCarriedOutOnlyWhenTheWindowShows_data()
{
    using TRequest = TQor_OneInstance::TRequest;
    QTest::addColumn<TRequest>("request");
    QTest::addColumn<std::uint64_t>("window");
    QTest::addColumn<bool>("carriedOut");
    // A bare start asked for no window, so an answer with handle 0 satisfies it. The other
    // requests need a handle that is not 0.
    QTest::newRow("bare start, no window") << TRequest::Nothing << std::uint64_t(0) << true;
    QTest::newRow("show, a window") << TRequest::MainForm << std::uint64_t(77) << true;
    QTest::newRow("show, no window") << TRequest::MainForm << std::uint64_t(0) << false;
    QTest::newRow("settings, a window") << TRequest::Settings << std::uint64_t(78) << true;
    QTest::newRow("settings, no window") << TRequest::Settings << std::uint64_t(0) << false;
}

// A start that asked for a window and got an answer naming none must not end as if it was shown.
void TestOneInstance::requestCarriedOutOnlyWhenTheWindowShows()
{
    QFETCH(TQor_OneInstance::TRequest, request);
    QFETCH(std::uint64_t, window);
    QFETCH(bool, carriedOut);
    TChannelListener running(channelName, 0);
    QVERIFY(running.Listening);
    running.Channel.OnMessage = [&running, window](const TInstanceMessage &message) {
        running.Channel.Post(message.Handle, {TQor_OneInstance::AnswerCode, window});
    };
    TQor_OneInstance second(*TApplication::Instance(), request);
    // True in every row: an answer came, so this start steps aside. Only RequestCarriedOut tells
    // whether the window it wanted was shown.
    QVERIFY(second.HandOver());
    QCOMPARE(second.RequestCarriedOut(), carriedOut);
}

// A running instance that hears but does not answer (stopped, busy): the later start takes its
// place for good. The silent one is told to step down, later starts reach the new one even
// once the lock comes free, and a late answer changes nothing.
void TestOneInstance::silentRunningInstanceIsReplaced()
{
    auto silent = std::make_unique<TChannelListener>(channelName, 0);
    QVERIFY(silent->Listening);
    TQor_OneInstance second(*TApplication::Instance(), TQor_OneInstance::TRequest::MainForm);
    // Returns false once the waiting time has passed without an answer. From then on this object
    // is the first instance and shows the main form itself.
    QVERIFY(!second.HandOver());
    QVERIFY(second.IsFirstInstance());
    QVERIFY(TApplication::Instance()->ShowMainForm);
    QTRY_COMPARE(silent->Heard.size(), size_t(2));
    QCOMPARE(silent->Heard[0].Code, TQor_OneInstance::ShowCode);
    QCOMPARE(silent->Heard[1].Code, TQor_OneInstance::StepDownCode);
    QVERIFY(silent->Channel.ListenerReplaced());

    // After taking over, the new instance no longer listens under its process ID, so a late answer
    // finds nobody. One handed to it directly must be ignored as well.
    QVERIFY(!silent->Channel.Post(getpid(), {TQor_OneInstance::AnswerCode, 0}));
    second.OneInstanceWndProc({TQor_OneInstance::AnswerCode, 0});
    QVERIFY(!TApplication::Instance()->Terminated());

    // The silent instance ends; its socket file was not its own any more.
    silent.reset();
    TInstanceChannel third(channelName);
    // The instance that was there first has ended, yet a further start must still find one
    // running.
    QVERIFY(third.OtherInstanceRuns());
    TChannelListener thirdReply(channelName, 4245);
    // Goes through the real socket at address 0, which shows that the silent instance did not
    // remove its successor's socket file when it ended.
    QVERIFY(third.Post(0, {TQor_OneInstance::AnnounceCode, 4245}));
    QTRY_COMPARE(thirdReply.Heard.size(), size_t(1));
    QCOMPARE(thirdReply.Heard[0].Code, TQor_OneInstance::AnswerCode);
    QVERIFY(!TApplication::Instance()->Terminated());
}

void TestOneInstance::replacedInstanceStepsDown_data()
{
    using TRequest = TQor_OneInstance::TRequest;
    QTest::addColumn<TRequest>("request");
    // The codes the successor should receive from the instance that steps down.
    QTest::addColumn<std::vector<std::uint32_t>>("handedOn");
    QTest::newRow("bare start") << TRequest::Nothing << std::vector<std::uint32_t>{};
    QTest::newRow("show") << TRequest::MainForm << std::vector<std::uint32_t>{TQor_OneInstance::ShowCode};
    QTest::newRow("settings") << TRequest::Settings
                              << std::vector<std::uint32_t>{TQor_OneInstance::SettingsCode};
}

// Last: stepping down ends the application's loop. A start that asked for a window hands its
// request on to the instance that took its place, so that the window shows all the same.
void TestOneInstance::replacedInstanceStepsDown()
{
    QFETCH(TQor_OneInstance::TRequest, request);
    QFETCH(std::vector<std::uint32_t>, handedOn);
    // The request is kept even though this start finds itself the first instance, since it may
    // have to be handed on later.
    TQor_OneInstance running(*TApplication::Instance(), request);
    QVERIFY(running.IsFirstInstance());
    TInstanceChannel successor(channelName);
    std::vector<std::uint32_t> heard;
    successor.OnMessage = [&heard](const TInstanceMessage &message) { heard.push_back(message.Code); };
    // Must come before the order to step down, which an instance still holding address 0 ignores.
    QVERIFY(successor.TakeOverListening());
    running.OneInstanceWndProc({TQor_OneInstance::StepDownCode, 1});
    QVERIFY(TApplication::Instance()->Terminated());
    QTRY_COMPARE(heard, handedOn);
}

int main(int argc, char **argv)
{
    // Written out in place of QTEST_MAIN because the tests need a TApplication, and one that
    // already has a main form: they call MainForm() without checking it. The application's own
    // loop is never started; the tests run events themselves.
    TApplication application(argc, argv);
    application.SetMainForm(application.CreateForm<TForm>());
    TestOneInstance test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_Qor_OneInstance.moc"
