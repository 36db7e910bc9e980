#pragma once

#include <QByteArray>
#include <QDeadlineTimer>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <sys/types.h>
#include <vector>

class QSocketNotifier;
class QTimer;

// One message between instances of the program: a code and a handle whose meaning the code gives.
struct TInstanceMessage
{
    std::uint32_t Code = 0;
    std::uint64_t Handle = 0;
};

// How instances of the program of one user on one X display find and message each other.
// A lock file held with flock tells whether an instance runs; the kernel drops the lock with
// the process, however it ends. Messages travel over local sockets beside it, in the user's
// runtime folder ($XDG_RUNTIME_DIR, else a private folder in /tmp), spoken over plain POSIX
// calls watched by the event loop. Each instance may listen
// at an address: 0 is the running instance's, any other number a later instance's reply
// address. Only peers running as the same user are heard or spoken to; a connection carries
// exactly one message of MessageSize bytes, anything else is dropped.
//
// A peer cannot jam the listener: a connection has MessageDeadlineMs to deliver its message,
// at most MaxConnections are held at once (a new one pushes the oldest out), and when the
// process runs out of descriptors the listener rests for a moment instead of retrying at once.
class TInstanceChannel
{
public:
    // Picks the folder: $XDG_RUNTIME_DIR when it is private, the lock opens there as a plain
    // file and the sockets' paths fit a socket address, else the first of FallbackFolders() that
    // is private on the same terms.
    explicit TInstanceChannel(const std::string &name);
    ~TInstanceChannel();
    TInstanceChannel(const TInstanceChannel &) = delete;
    TInstanceChannel &operator=(const TInstanceChannel &) = delete;

    // False when neither folder can hold the lock and the sockets: such a channel cannot tell
    // whether another instance runs.
    bool IsUsable() const { return m_lockFile >= 0; }
    // True when another process holds the lock, or when an instance listens at address 0
    // without it (one that took a silent instance's place, see TakeOverListening). Otherwise
    // this channel takes the lock and holds it until it is destroyed; when the lock cannot be
    // had at all the answer is false too.
    bool OtherInstanceRuns();
    // Starts listening at the address; the running instance's address only while holding the
    // lock. A socket file left by a process that was killed is replaced; the channel removes
    // its own when it is destroyed.
    bool Listen(std::uint64_t address);
    // Listens at the running instance's address in place of an instance that holds the lock but
    // does not answer: its socket file is replaced, so later starts reach this channel.
    bool TakeOverListening();
    // True when another channel has taken over this one's address since it began listening.
    bool ListenerReplaced() const;
    // Hands a message to the listener at the address without waiting for it: false when nobody
    // of this user listens there. A listener whose queue is full (stopped, or slow to accept)
    // gets it once there is room, tried again by the event loop for up to PostPatienceMs; at
    // most MaxPendingPosts wait at once, a newer one pushing the oldest out.
    bool Post(std::uint64_t address, const TInstanceMessage &message);
    // Called for every well-formed message from a peer of the same user.
    std::function<void(const TInstanceMessage &)> OnMessage;

    // The socket path of an address, empty when the channel has no usable folder.
    std::string SocketPath(std::uint64_t address) const;

    static constexpr int MessageSize = 12;
    static constexpr int MessageDeadlineMs = 2000;
    static constexpr int MaxConnections = 8;
    static constexpr int PostPatienceMs = 2000;
    static constexpr int MaxPendingPosts = 8;
    static QByteArray Encode(const TInstanceMessage &message);
    static std::optional<TInstanceMessage> Decode(const QByteArray &bytes);
    // The credential check of both ends: a peer is heard only when it runs as this user.
    static bool IsSameUser(uid_t peerUid);
    static bool PeerIsSameUser(int socketDescriptor);
    // The folders for lock and sockets when $XDG_RUNTIME_DIR is not a private folder of this user
    // or cannot serve, in order: /tmp/VeskClock-<uid>, then VeskClock in the user's cache folder
    // ($XDG_CACHE_HOME, else ~/.cache), which another user cannot take first.
    static std::vector<std::string> FallbackFolders();
    // Whether the folder is a private folder of this user (never a link); a missing one is
    // created private first. A folder someone else made, or one open to others, never is.
    static bool MakePrivateFolder(const std::string &folder);
    // The X server a DISPLAY value names, as a part of a file name: one name for every spelling
    // of one server. [protocol/]host:number[.screen] gives "host:number", with no host for the
    // local server; a value of another form is kept, its unusual characters replaced.
    static std::string DisplayName(const std::string &display);
    // The displays (as DisplayName gives them) on which an instance of this user holds the lock
    // of a channel of that name, in the folders a channel of this session would use ($XDG_RUNTIME_DIR
    // when private, else FallbackFolders()); the lock is looked up in
    // the kernel's list of locks (/proc/locks), never taken, so a start at the same moment is
    // not misled. Needs no display.
    static std::vector<std::string> RunningDisplays(const std::string &name);

private:
    // A peer's connection: the bytes it sent so far, the watch on its socket and its deadline.
    struct TConnection
    {
        QByteArray Bytes;
        std::unique_ptr<QSocketNotifier> Notifier;
        std::unique_ptr<QTimer> Deadline;
    };

    // A message waiting for room in a listener's queue.
    struct TPendingPost
    {
        std::string Path;
        QByteArray Bytes;
        QDeadlineTimer Deadline;
    };
    enum class TDelivery
    {
        Delivered,
        Busy,
        Refused
    };

    static TDelivery deliver(const std::string &path, const QByteArray &bytes);
    void retryPendingPosts();
    bool listenAt(std::uint64_t address);
    bool useFolder(const std::string &folder, const std::string &fileName);
    void acceptConnections();
    void holdConnection(int descriptor);
    void dropOldestConnection();
    void pauseListening();
    void readFrom(int descriptor);
    void dropConnection(int descriptor);
    void stopListening();

    std::string m_basePath;
    int m_lockFile = -1;
    bool m_holdsLock = false;
    int m_listener = -1;
    std::string m_listenPath;
    // The socket file's identity, which tells it from one that replaced it.
    dev_t m_listenDevice = 0;
    ino_t m_listenInode = 0;
    std::unique_ptr<QSocketNotifier> m_listenNotifier;
    std::map<int, TConnection> m_connections;
    std::deque<TPendingPost> m_pendingPosts;
    std::unique_ptr<QTimer> m_retryTimer;
};
