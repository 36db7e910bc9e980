#include "InstanceChannel.h"

#include <QSocketNotifier>
#include <QtEndian>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

constexpr timeval postTimeout{1, 0};
constexpr int listenBacklog = 8;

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

// A socket connected to the listener at the path, or -1.
int connectTo(const std::string &path)
{
    sockaddr_un address;
    if (!socketAddress(path, address))
        return -1;
    const int descriptor = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (descriptor < 0)
        return -1;
    // A listener that accepts nothing fills its queue; connect and send then give up in time.
    setsockopt(descriptor, SOL_SOCKET, SO_SNDTIMEO, &postTimeout, sizeof postTimeout);
    if (connect(descriptor, reinterpret_cast<const sockaddr *>(&address), sizeof address) != 0) {
        close(descriptor);
        return -1;
    }
    return descriptor;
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

// The X display the program runs on, usable in a file name.
std::string displayName()
{
    const char *display = std::getenv("DISPLAY");
    std::string name = display && *display ? display : "none";
    for (char &c : name) {
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                           c == ':' || c == '.' || c == '-';
        if (!plain)
            c = '_';
    }
    return name;
}

} // namespace

TInstanceChannel::TInstanceChannel(const std::string &name)
{
    const std::string folder = RuntimeFolder();
    if (!folder.empty())
        m_basePath = folder + "/" + name + "-" + std::to_string(geteuid()) + "-" + displayName();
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
    if (m_basePath.empty() || m_lockFile >= 0)
        return false;
    const std::string path = m_basePath + ".lock";
    const int file = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (file < 0)
        return false;
    if (flock(file, LOCK_EX | LOCK_NB) == 0) {
        m_lockFile = file;
        return false;
    }
    const bool heldElsewhere = errno == EWOULDBLOCK;
    close(file);
    return heldElsewhere;
}

bool TInstanceChannel::Listen(std::uint64_t address)
{
    if (m_basePath.empty() || m_listener >= 0 || (address == 0 && m_lockFile < 0))
        return false;
    const std::string path = SocketPath(address);
    sockaddr_un socketName;
    if (!socketAddress(path, socketName))
        return false;
    const int listener = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (listener < 0)
        return false;
    // Whatever has the name is left over from a process that no longer listens: the running
    // instance holds the lock, and a reply address is a process id.
    unlink(path.c_str());
    if (bind(listener, reinterpret_cast<const sockaddr *>(&socketName), sizeof socketName) != 0 ||
        listen(listener, listenBacklog) != 0) {
        close(listener);
        return false;
    }
    m_listener = listener;
    m_listenPath = path;
    m_listenNotifier = std::make_unique<QSocketNotifier>(listener, QSocketNotifier::Read);
    QObject::connect(m_listenNotifier.get(), &QSocketNotifier::activated, m_listenNotifier.get(),
                     [this] { acceptConnections(); });
    return true;
}

bool TInstanceChannel::Post(std::uint64_t address, const TInstanceMessage &message) const
{
    if (m_basePath.empty())
        return false;
    const int descriptor = connectTo(SocketPath(address));
    if (descriptor < 0)
        return false;
    const bool written = PeerIsSameUser(descriptor) && sendAll(descriptor, Encode(message));
    close(descriptor);
    return written;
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

std::string TInstanceChannel::RuntimeFolder()
{
    const char *runtime = std::getenv("XDG_RUNTIME_DIR");
    if (runtime && runtime[0] == '/' && isPrivateFolder(runtime))
        return runtime;
    const std::string fallback = "/tmp/VeskClock-" + std::to_string(geteuid());
    mkdir(fallback.c_str(), 0700);
    return isPrivateFolder(fallback) ? fallback : std::string();
}

void TInstanceChannel::acceptConnections()
{
    for (;;) {
        const int descriptor = accept4(m_listener, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
        if (descriptor < 0) {
            if (errno == EINTR || errno == ECONNABORTED)
                continue;
            return;
        }
        if (!PeerIsSameUser(descriptor)) {
            close(descriptor);
            continue;
        }
        TConnection &connection = m_connections[descriptor];
        connection.Notifier = std::make_unique<QSocketNotifier>(descriptor, QSocketNotifier::Read);
        QObject::connect(connection.Notifier.get(), &QSocketNotifier::activated, connection.Notifier.get(),
                         [this, descriptor] { readFrom(descriptor); });
    }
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
        dropConnection(descriptor);
        // Last: the handler may end the program.
        if (message && OnMessage)
            OnMessage(*message);
        return;
    }
}

// Also called from the connection's own notifier: Qt allows a notifier to be deleted while it
// reports. The watch goes before the socket, so it never sees a reused descriptor.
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
    m_listenNotifier.reset();
    close(m_listener);
    m_listener = -1;
    unlink(m_listenPath.c_str());
}
