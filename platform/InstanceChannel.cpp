/*
 * A lock file tells whether another instance runs for the same user, name and display, and local
 * sockets beside it carry fixed-size messages between such processes. All paths grow from
 * m_basePath; when no private folder is found it stays empty, and locking, listening and posting
 * all return false. OtherInstanceRuns must take the lock before Listen accepts address 0.
 */
#include "InstanceChannel.h"

#include <QLocalServer>
#include <QLocalSocket>
#include <QtEndian>
#include <cstdlib>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr int postTimeoutMs = 1000;

// lstat does not follow a symbolic link, so a link is refused even when it leads to a folder. Mode
// 0700 passes; 0750 fails because group bits are set.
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
        // A slash would split the file name into folders: "host/unix:0" becomes "host_unix:0".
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
    // The server goes before the lock, so a new lock holder cannot have its socket file removed by
    // this server's closing.
    m_server.reset();
    // The lock file stays: removing it would let a later start lock a file nobody else sees.
    if (m_lockFile >= 0)
        close(m_lockFile);
}

bool TInstanceChannel::OtherInstanceRuns()
{
    // With the lock already held, a second open and flock would conflict with this process's own
    // lock and report another instance.
    if (m_basePath.empty() || m_lockFile >= 0)
        return false;
    const std::string path = m_basePath + ".lock";
    // O_CLOEXEC keeps programs started from here from inheriting the descriptor, which would hold
    // the lock after this process ends.
    const int file = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (file < 0)
        return false;
    if (flock(file, LOCK_EX | LOCK_NB) == 0) {
        m_lockFile = file;
        return false;
    }
    // errno is read before close, which may overwrite it.
    const bool heldElsewhere = errno == EWOULDBLOCK;
    close(file);
    return heldElsewhere;
}

bool TInstanceChannel::Listen(std::uint64_t address)
{
    if (m_basePath.empty() || m_server || (address == 0 && m_lockFile < 0))
        return false;
    const QString path = QString::fromStdString(SocketPath(address));
    // A socket file left by a crash would make listen fail. For address 0 the held lock shows that
    // no other instance owns it.
    QLocalServer::removeServer(path);
    auto server = std::make_unique<QLocalServer>();
    if (!server->listen(path))
        return false;
    QObject::connect(server.get(), &QLocalServer::newConnection, server.get(),
                     [this] { acceptConnections(); });
    m_server = std::move(server);
    return true;
}

// Blocks for up to a second to connect and another to write. True means the bytes were handed to
// the socket, not that the receiver acted on them.
bool TInstanceChannel::Post(std::uint64_t address, const TInstanceMessage &message) const
{
    if (m_basePath.empty())
        return false;
    QLocalSocket socket;
    socket.connectToServer(QString::fromStdString(SocketPath(address)));
    if (!socket.waitForConnected(postTimeoutMs) || !PeerIsSameUser(int(socket.socketDescriptor())))
        return false;
    socket.write(Encode(message));
    const bool written = socket.bytesToWrite() == 0 || socket.waitForBytesWritten(postTimeoutMs);
    socket.disconnectFromServer();
    return written;
}

std::string TInstanceChannel::SocketPath(std::uint64_t address) const
{
    return m_basePath.empty() ? std::string() : m_basePath + "." + std::to_string(address);
}

// The code takes bytes 0 to 3 and the handle bytes 4 to 11, lowest byte first on any machine.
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
    // The result is ignored because the folder may already exist; the check below decides whether
    // it can be used.
    mkdir(fallback.c_str(), 0700);
    return isPrivateFolder(fallback) ? fallback : std::string();
}

void TInstanceChannel::acceptConnections()
{
    while (QLocalSocket *socket = m_server->nextPendingConnection()) {
        if (PeerIsSameUser(int(socket->socketDescriptor()))) {
            receive(socket);
            continue;
        }
        socket->abort();
        socket->deleteLater();
    }
}

// A message counts once the peer has closed the connection after exactly MessageSize bytes;
// a peer sending more is cut off at once.
void TInstanceChannel::receive(QLocalSocket *socket)
{
    QObject::connect(socket, &QLocalSocket::readyRead, socket, [socket] {
        if (socket->bytesAvailable() <= MessageSize)
            return;
        // The signals are cut first, so that abort does not trigger the disconnected handler and
        // decode the oversized data.
        socket->disconnect();
        socket->abort();
        socket->deleteLater();
    });
    QObject::connect(socket, &QLocalSocket::disconnected, socket, [this, socket] {
        const std::optional<TInstanceMessage> message = Decode(socket->readAll());
        // The socket is still emitting its signal here, so its deletion waits for the event loop.
        socket->deleteLater();
        if (message && OnMessage)
            OnMessage(*message);
    });
}
