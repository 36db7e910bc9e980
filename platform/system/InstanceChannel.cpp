#include "InstanceChannel.h"

#include "SystemLog.h"

#include <QSocketNotifier>
#include <QTimer>
#include <QtEndian>
#include <algorithm>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <fstream>
#include <set>
#include <sstream>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

// How often a message waiting for room in a listener's queue is tried again.
constexpr int postRetryMs = 50;
constexpr int listenBacklog = 8;
// How long the listener rests when the process has no descriptor left to accept with.
constexpr int descriptorShortagePauseMs = 250;
// Reply addresses are process ids, and Linux hands out none above PID_MAX_LIMIT: every
// socket path of a folder fits when this address's does.
constexpr std::uint64_t largestAddress = 4194304;

// The socket address of a path; false when the path does not fit.
bool socketAddress(const std::string &path, sockaddr_un &address)
{
    address = {};
    address.sun_family = AF_UNIX;
    if (path.empty() || path.size() >= sizeof address.sun_path)
        return false;
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    return true;
}

bool sendAll(int descriptor, const QByteArray &bytes)
{
    qsizetype sent = 0;
    while (sent < bytes.size()) {
        // MSG_NOSIGNAL: a peer that went away must not end this process with SIGPIPE.
        const ssize_t count =
            send(descriptor, bytes.constData() + sent, size_t(bytes.size() - sent), MSG_NOSIGNAL);
        if (count < 0 && errno == EINTR)
            continue;
        if (count <= 0)
            return false;
        sent += count;
    }
    return true;
}

bool isPrivateFolder(const std::string &path)
{
    struct stat info
    {};
    return lstat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode) && info.st_uid == geteuid() &&
           (info.st_mode & 077) == 0;
}

// $XDG_RUNTIME_DIR when it is a private folder of this user, else empty.
std::string privateRuntimeFolder()
{
    const char *runtime = std::getenv("XDG_RUNTIME_DIR");
    return runtime && runtime[0] == '/' && isPrivateFolder(runtime) ? runtime : std::string();
}

// $XDG_CACHE_HOME when it is an absolute path, else ~/.cache; created when missing, private as
// the base directory rules ask. Empty without a home.
std::string userCacheFolder()
{
    const char *cacheHome = std::getenv("XDG_CACHE_HOME");
    const char *home = std::getenv("HOME");
    std::string cache;
    if (cacheHome && cacheHome[0] == '/')
        cache = cacheHome;
    else if (home && home[0] == '/')
        cache = std::string(home) + "/.cache";
    if (!cache.empty())
        mkdir(cache.c_str(), 0700);
    return cache;
}

// Letters, digits and ".:-" stay; anything else becomes '_', so the text is one plain part of
// a file name.
std::string fileNameSafe(std::string_view text)
{
    std::string name(text);
    for (char &c : name) {
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                           c == ':' || c == '.' || c == '-';
        if (!plain)
            c = '_';
    }
    return name;
}

bool allDigits(std::string_view text)
{
    return !text.empty() &&
           std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// The display number of "number" or "number.screen"; nothing when the text is neither.
std::optional<unsigned> displayNumber(std::string_view text)
{
    const char *end = text.data() + text.size();
    unsigned number = 0;
    const auto [afterNumber, error] = std::from_chars(text.data(), end, number);
    if (error != std::errc())
        return std::nullopt;
    if (afterNumber == end || (*afterNumber == '.' && allDigits({afterNumber + 1, end})))
        return number;
    return std::nullopt;
}

// The files held with flock, as "major:minor:inode" in the hexadecimal and decimal spelling of
// /proc/locks. A waiter's line ("->") holds nothing.
std::set<std::string> flockHeldFiles()
{
    std::set<std::string> held;
    std::ifstream locks("/proc/locks");
    std::string line;
    while (std::getline(locks, line)) {
        std::istringstream fields(line);
        std::string number, kind, mode, access, pid, file;
        if (fields >> number >> kind >> mode >> access >> pid >> file && kind == "FLOCK")
            held.insert(file);
    }
    return held;
}

std::string lockIdentity(const struct stat &info)
{
    char device[32];
    std::snprintf(device, sizeof device, "%02x:%02x:", major(info.st_dev), minor(info.st_dev));
    return device + std::to_string(info.st_ino);
}

} // namespace

TInstanceChannel::TInstanceChannel(const std::string &name)
{
    const char *display = std::getenv("DISPLAY");
    const std::string fileName =
        name + "-" + std::to_string(geteuid()) + "-" + DisplayName(display ? display : "");
    // A channel half at work (a lock without a socket) would let every start run as a first
    // instance: a runtime folder too deep for socket addresses, or one with something other
    // than a plain file at the lock's place, is passed over.
    if (useFolder(privateRuntimeFolder(), fileName))
        return;
    for (const std::string &folder : FallbackFolders())
        if (MakePrivateFolder(folder) && useFolder(folder, fileName))
            return;
    qCWarning(lcChannel, "no folder can hold the lock and the sockets of %s", fileName.c_str());
}

TInstanceChannel::~TInstanceChannel()
{
    while (!m_connections.empty())
        dropConnection(m_connections.begin()->first);
    stopListening();
    // The lock file stays: removing it would let a later start lock a file nobody else sees.
    if (m_lockFile >= 0)
        close(m_lockFile);
}

bool TInstanceChannel::OtherInstanceRuns()
{
    if (m_lockFile < 0 || m_holdsLock)
        return false;
    if (flock(m_lockFile, LOCK_EX | LOCK_NB) == 0) {
        m_holdsLock = true;
        // The socket of a killed instance refuses; one that took a silent instance's place
        // listens without the lock, which came free when that instance ended.
        return deliver(SocketPath(0), {}) != TDelivery::Refused;
    }
    if (errno == EWOULDBLOCK)
        return true;
    qCWarning(lcChannel, "cannot lock %s.lock: %s", m_basePath.c_str(), std::strerror(errno));
    return false;
}

std::vector<std::string> TInstanceChannel::RunningDisplays(const std::string &name)
{
    const std::string prefix = name + "-" + std::to_string(geteuid()) + "-";
    const std::string suffix = ".lock";
    // Where a start of this session looks: instances of one login share its runtime folder.
    const std::string runtime = privateRuntimeFolder();
    const std::vector<std::string> folders = runtime.empty() ? FallbackFolders() : std::vector{runtime};
    const std::set<std::string> held = flockHeldFiles();
    std::set<std::string> displays;
    for (const std::string &folder : folders) {
        DIR *listing = isPrivateFolder(folder) ? opendir(folder.c_str()) : nullptr;
        if (!listing)
            continue;
        while (const dirent *entry = readdir(listing)) {
            const std::string_view file = entry->d_name;
            if (!file.starts_with(prefix) || !file.ends_with(suffix) ||
                file.size() <= prefix.size() + suffix.size())
                continue;
            struct stat info
            {};
            if (lstat((folder + "/" + entry->d_name).c_str(), &info) == 0 && S_ISREG(info.st_mode) &&
                held.contains(lockIdentity(info)))
                displays.emplace(file.substr(prefix.size(), file.size() - prefix.size() - suffix.size()));
        }
        closedir(listing);
    }
    return {displays.begin(), displays.end()};
}

bool TInstanceChannel::Listen(std::uint64_t address)
{
    if (address == 0 && !m_holdsLock)
        return false;
    return listenAt(address);
}

bool TInstanceChannel::TakeOverListening()
{
    stopListening();
    return listenAt(0);
}

bool TInstanceChannel::ListenerReplaced() const
{
    struct stat info
    {};
    return m_listener >= 0 && (lstat(m_listenPath.c_str(), &info) != 0 || info.st_dev != m_listenDevice ||
                               info.st_ino != m_listenInode);
}

bool TInstanceChannel::listenAt(std::uint64_t address)
{
    if (m_basePath.empty() || m_listener >= 0)
        return false;
    const std::string path = SocketPath(address);
    sockaddr_un socketName;
    if (!socketAddress(path, socketName))
        return false;
    const int listener = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (listener < 0) {
        qCWarning(lcChannel, "cannot listen at %s: %s", path.c_str(), std::strerror(errno));
        return false;
    }
    // Whatever has the name is left over from a process that no longer listens (the running
    // instance holds the lock, and a reply address is a process id), or is the socket of a
    // silent instance whose place this channel takes.
    unlink(path.c_str());
    if (bind(listener, reinterpret_cast<const sockaddr *>(&socketName), sizeof socketName) != 0 ||
        listen(listener, listenBacklog) != 0) {
        qCWarning(lcChannel, "cannot listen at %s: %s", path.c_str(), std::strerror(errno));
        close(listener);
        return false;
    }
    struct stat info
    {};
    lstat(path.c_str(), &info);
    m_listener = listener;
    m_listenPath = path;
    m_listenDevice = info.st_dev;
    m_listenInode = info.st_ino;
    m_listenNotifier = std::make_unique<QSocketNotifier>(listener, QSocketNotifier::Read);
    QObject::connect(m_listenNotifier.get(), &QSocketNotifier::activated, m_listenNotifier.get(),
                     [this] { acceptConnections(); });
    return true;
}

bool TInstanceChannel::Post(std::uint64_t address, const TInstanceMessage &message)
{
    if (m_basePath.empty())
        return false;
    TPendingPost post{SocketPath(address), Encode(message), QDeadlineTimer(PostPatienceMs)};
    const TDelivery delivery = deliver(post.Path, post.Bytes);
    if (delivery != TDelivery::Busy)
        return delivery == TDelivery::Delivered;
    if (int(m_pendingPosts.size()) >= MaxPendingPosts) {
        qCDebug(lcChannel, "a message for %s dropped: too many wait", m_pendingPosts.front().Path.c_str());
        m_pendingPosts.pop_front();
    }
    m_pendingPosts.push_back(std::move(post));
    if (!m_retryTimer) {
        m_retryTimer = std::make_unique<QTimer>();
        m_retryTimer->setInterval(postRetryMs);
        QObject::connect(m_retryTimer.get(), &QTimer::timeout, m_retryTimer.get(),
                         [this] { retryPendingPosts(); });
    }
    m_retryTimer->start();
    return true;
}

std::string TInstanceChannel::SocketPath(std::uint64_t address) const
{
    return m_basePath.empty() ? std::string() : m_basePath + "." + std::to_string(address);
}

QByteArray TInstanceChannel::Encode(const TInstanceMessage &message)
{
    QByteArray bytes(MessageSize, '\0');
    qToLittleEndian<quint32>(message.Code, bytes.data());
    qToLittleEndian<quint64>(message.Handle, bytes.data() + 4);
    return bytes;
}

std::optional<TInstanceMessage> TInstanceChannel::Decode(const QByteArray &bytes)
{
    if (bytes.size() != MessageSize)
        return std::nullopt;
    return TInstanceMessage{qFromLittleEndian<quint32>(bytes.constData()),
                            qFromLittleEndian<quint64>(bytes.constData() + 4)};
}

bool TInstanceChannel::IsSameUser(uid_t peerUid)
{
    return peerUid == geteuid();
}

bool TInstanceChannel::PeerIsSameUser(int socketDescriptor)
{
    ucred credentials{};
    socklen_t length = sizeof credentials;
    if (socketDescriptor < 0 ||
        getsockopt(socketDescriptor, SOL_SOCKET, SO_PEERCRED, &credentials, &length) != 0 ||
        length != sizeof credentials)
        return false;
    return IsSameUser(credentials.uid);
}

std::vector<std::string> TInstanceChannel::FallbackFolders()
{
    std::vector<std::string> folders{"/tmp/VeskClock-" + std::to_string(geteuid())};
    if (const std::string cache = userCacheFolder(); !cache.empty())
        folders.push_back(cache + "/VeskClock");
    return folders;
}

bool TInstanceChannel::MakePrivateFolder(const std::string &folder)
{
    // The parent is the user's own (its cache folder) or /tmp: only the last part is made here.
    if (mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST)
        return false;
    return isPrivateFolder(folder);
}

std::string TInstanceChannel::DisplayName(const std::string &display)
{
    if (display.empty())
        return "none";
    std::string_view server = display;
    std::string_view protocol;
    if (const auto slash = server.rfind('/'); slash != std::string_view::npos) {
        protocol = server.substr(0, slash);
        server.remove_prefix(slash + 1);
    }
    const auto colon = server.rfind(':');
    const std::optional<unsigned> number =
        colon == std::string_view::npos ? std::nullopt : displayNumber(server.substr(colon + 1));
    if (!number)
        return fileNameSafe(display);
    std::string host(server.substr(0, colon));
    // No host, the host "unix" and the protocol "unix" all reach the local server over its socket.
    if (host == "unix" || protocol == "unix")
        host.clear();
    // Host names do not tell upper from lower case.
    std::transform(host.begin(), host.end(), host.begin(), [](unsigned char c) { return std::tolower(c); });
    return fileNameSafe(host) + ":" + std::to_string(*number);
}

// One try without waiting: a local listener takes a connection at once while its queue has room,
// and refuses it with EAGAIN when full, where a blocking connect would wait for room.
TInstanceChannel::TDelivery TInstanceChannel::deliver(const std::string &path, const QByteArray &bytes)
{
    sockaddr_un address;
    if (!socketAddress(path, address))
        return TDelivery::Refused;
    const int descriptor = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (descriptor < 0)
        return TDelivery::Refused;
    if (connect(descriptor, reinterpret_cast<const sockaddr *>(&address), sizeof address) != 0) {
        const int error = errno;
        close(descriptor);
        if (error == EAGAIN)
            return TDelivery::Busy;
        qCDebug(lcChannel, "nobody listens at %s: %s", path.c_str(), std::strerror(error));
        return TDelivery::Refused;
    }
    // A fresh connection's buffer holds a message whole: the send never has to wait.
    const bool written = PeerIsSameUser(descriptor) && sendAll(descriptor, bytes);
    close(descriptor);
    return written ? TDelivery::Delivered : TDelivery::Refused;
}

void TInstanceChannel::retryPendingPosts()
{
    std::erase_if(m_pendingPosts, [](const TPendingPost &post) {
        if (!post.Deadline.hasExpired())
            return deliver(post.Path, post.Bytes) != TDelivery::Busy;
        qCDebug(lcChannel, "a message for %s dropped: its listener stayed busy", post.Path.c_str());
        return true;
    });
    if (m_pendingPosts.empty())
        m_retryTimer->stop();
}

// Takes the folder when the lock opens there as a plain file of this user (never through a
// link) and the longest socket path fits a socket address.
bool TInstanceChannel::useFolder(const std::string &folder, const std::string &fileName)
{
    if (folder.empty())
        return false;
    const std::string basePath = folder + "/" + fileName;
    sockaddr_un longest;
    if (!socketAddress(basePath + "." + std::to_string(largestAddress), longest))
        return false;
    const int file = open((basePath + ".lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (file < 0) {
        qCDebug(lcChannel, "%s passed over: %s.lock: %s", folder.c_str(), basePath.c_str(),
                std::strerror(errno));
        return false;
    }
    struct stat info
    {};
    if (fstat(file, &info) != 0 || !S_ISREG(info.st_mode) || info.st_uid != geteuid()) {
        qCDebug(lcChannel, "%s passed over: %s.lock is no plain file of this user", folder.c_str(),
                basePath.c_str());
        close(file);
        return false;
    }
    m_basePath = basePath;
    m_lockFile = file;
    return true;
}

// At most a table's worth of connections per wake: a peer refilling the queue as fast as it
// drains must not keep the event loop from the windows.
void TInstanceChannel::acceptConnections()
{
    for (int accepted = 0; accepted < MaxConnections;) {
        const int descriptor = accept4(m_listener, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
        if (descriptor < 0) {
            if (errno == EINTR || errno == ECONNABORTED)
                continue;
            if (errno == EMFILE || errno == ENFILE || errno == ENOBUFS || errno == ENOMEM) {
                qCDebug(lcChannel, "cannot take a connection: %s; listening rests a moment",
                        std::strerror(errno));
                pauseListening();
            }
            return;
        }
        ++accepted;
        if (PeerIsSameUser(descriptor)) {
            holdConnection(descriptor);
        } else {
            qCDebug(lcChannel, "a connection of another user refused");
            close(descriptor);
        }
    }
}

void TInstanceChannel::holdConnection(int descriptor)
{
    if (int(m_connections.size()) >= MaxConnections)
        dropOldestConnection();
    TConnection &connection = m_connections[descriptor];
    connection.Notifier = std::make_unique<QSocketNotifier>(descriptor, QSocketNotifier::Read);
    QObject::connect(connection.Notifier.get(), &QSocketNotifier::activated, connection.Notifier.get(),
                     [this, descriptor] { readFrom(descriptor); });
    connection.Deadline = std::make_unique<QTimer>();
    connection.Deadline->setSingleShot(true);
    QObject::connect(connection.Deadline.get(), &QTimer::timeout, connection.Deadline.get(),
                     [this, descriptor] { dropConnection(descriptor); });
    connection.Deadline->start(MessageDeadlineMs);
    // A message written before the connection was taken is heard now, before newer
    // connections can push this one out.
    readFrom(descriptor);
}

// The oldest connection is the one nearest its deadline.
void TInstanceChannel::dropOldestConnection()
{
    const auto oldest =
        std::min_element(m_connections.begin(), m_connections.end(), [](const auto &a, const auto &b) {
            return a.second.Deadline->remainingTime() < b.second.Deadline->remainingTime();
        });
    if (oldest != m_connections.end())
        dropConnection(oldest->first);
}

// Out of descriptors, accept leaves the connection queued and the listener stays readable: a
// watch left on would report it again at once, keeping the processor busy until a descriptor
// comes free.
void TInstanceChannel::pauseListening()
{
    QSocketNotifier *notifier = m_listenNotifier.get();
    notifier->setEnabled(false);
    QTimer::singleShot(descriptorShortagePauseMs, notifier, [notifier] { notifier->setEnabled(true); });
}

// A message counts once the peer has closed the connection after exactly MessageSize bytes;
// a peer sending more is cut off at once.
void TInstanceChannel::readFrom(int descriptor)
{
    QByteArray &bytes = m_connections.at(descriptor).Bytes;
    char buffer[MessageSize + 1];
    for (;;) {
        const ssize_t count = read(descriptor, buffer, sizeof buffer);
        if (count > 0) {
            bytes.append(buffer, count);
            if (bytes.size() > MessageSize) {
                qCDebug(lcChannel, "a message longer than %d bytes cut off", MessageSize);
                dropConnection(descriptor);
                return;
            }
            continue;
        }
        if (count < 0 && errno == EINTR)
            continue;
        if (count < 0 && (errno == EAGAIN || errno == EWOULDBLOCK))
            return;
        const std::optional<TInstanceMessage> message = count == 0 ? Decode(bytes) : std::nullopt;
        // An empty connection is a probe of whether anybody listens.
        if (!message && !bytes.isEmpty())
            qCDebug(lcChannel, "a message of %lld bytes dropped", static_cast<long long>(bytes.size()));
        dropConnection(descriptor);
        // Last: the handler may end the program.
        if (message && OnMessage)
            OnMessage(*message);
        return;
    }
}

// Also called from the connection's own notifier or deadline: Qt allows either to be deleted
// while it reports. The watch goes before the socket, so it never sees a reused descriptor.
void TInstanceChannel::dropConnection(int descriptor)
{
    const auto found = m_connections.find(descriptor);
    if (found == m_connections.end())
        return;
    found->second.Notifier.reset();
    close(descriptor);
    m_connections.erase(found);
}

void TInstanceChannel::stopListening()
{
    if (m_listener < 0)
        return;
    // The socket file of a channel that took this one's place is that channel's.
    if (!ListenerReplaced())
        unlink(m_listenPath.c_str());
    m_listenNotifier.reset();
    close(m_listener);
    m_listener = -1;
}
