#include "WakeHelperProcess.h"

#include "SystemLog.h"

#include <QSocketNotifier>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <poll.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// How long the clock's end waits for the helper to go once its input closed.
constexpr int endPatienceMs = 1000;

// What posix_spawn is to do in the child, undone however the start goes.
class TSpawnSetup
{
public:
    explicit TSpawnSetup(int input)
    {
        posix_spawn_file_actions_init(&Actions);
        posix_spawnattr_init(&Attributes);
        posix_spawn_file_actions_adddup2(&Actions, input, STDIN_FILENO);
        // A descriptor some library opened without close-on-exec stays behind all the same.
        posix_spawn_file_actions_addclosefrom_np(&Actions, STDERR_FILENO + 1);
        // The helper starts with every signal as a fresh program has it, whatever the clock
        // blocked or ignored.
        sigset_t none;
        sigemptyset(&none);
        sigset_t all;
        sigfillset(&all);
        posix_spawnattr_setsigmask(&Attributes, &none);
        posix_spawnattr_setsigdefault(&Attributes, &all);
        posix_spawnattr_setflags(&Attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
    }
    ~TSpawnSetup()
    {
        posix_spawnattr_destroy(&Attributes);
        posix_spawn_file_actions_destroy(&Actions);
    }
    TSpawnSetup(const TSpawnSetup &) = delete;
    TSpawnSetup &operator=(const TSpawnSetup &) = delete;

    posix_spawn_file_actions_t Actions{};
    posix_spawnattr_t Attributes{};
};

QString endText(int status)
{
    if (WIFSIGNALED(status))
        return QStringLiteral("ended by signal %1").arg(WTERMSIG(status));
    return QStringLiteral("ended with status %1").arg(WEXITSTATUS(status));
}

} // namespace

TWakeHelperProcess::TWakeHelperProcess(std::string program) : m_program(std::move(program)) {}

TWakeHelperProcess::~TWakeHelperProcess()
{
    stop();
}

bool TWakeHelperProcess::Hand(std::optional<std::int64_t> moment)
{
    if (m_pid < 0) {
        // A helper that is not running holds no moment to take back.
        if (!moment)
            return true;
        if (!start())
            return false;
    }
    const std::int64_t line = moment.value_or(0);
    if (m_handed == line)
        return true;
    if (!write(line)) {
        stop();
        return false;
    }
    m_handed = line;
    return true;
}

// The environment is left out: the helper needs none, and a program with a capability should be
// given nothing it does not need.
bool TWakeHelperProcess::start()
{
    if (m_starts >= StartsAtMost) {
        if (!m_givenUp)
            qCWarning(lcWake) << "the wake helper is not started again after" << m_starts
                              << "starts: the computer will not wake from sleep for the alarms";
        m_givenUp = true;
        return false;
    }
    ++m_starts;
    int ends[2];
    if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends) != 0) {
        qCWarning(lcWake) << "cannot make the wake helper's input:" << std::strerror(errno);
        return false;
    }
    const TSpawnSetup setup(ends[1]);
    std::string argument = m_program;
    char *const arguments[] = {argument.data(), nullptr};
    char *const environment[] = {nullptr};
    const int error =
        posix_spawn(&m_pid, m_program.c_str(), &setup.Actions, &setup.Attributes, arguments, environment);
    close(ends[1]);
    if (error != 0) {
        m_pid = -1;
        close(ends[0]);
        qCWarning(lcWake) << "cannot start the wake helper" << m_program.c_str() << ':'
                          << std::strerror(error);
        return false;
    }
    m_input = ends[0];
    m_handed.reset();
    // Called by number: the C library's declaration of 2.36 lacks C linkage.
    m_process = int(syscall(SYS_pidfd_open, m_pid, 0));
    if (m_process >= 0) {
        m_endNotifier = std::make_unique<QSocketNotifier>(m_process, QSocketNotifier::Read);
        QObject::connect(m_endNotifier.get(), &QSocketNotifier::activated, m_endNotifier.get(),
                         [this] { ended(); });
    }
    qCDebug(lcWake) << "started the wake helper" << m_program.c_str() << "as process" << m_pid;
    return true;
}

// A helper that has ended answers EPIPE; one that does not read its input (stopped, stuck) fills
// it and answers EAGAIN rather than holding the clock.
bool TWakeHelperProcess::write(std::int64_t line)
{
    const std::string text = std::to_string(line) + '\n';
    ssize_t sent = 0;
    do
        sent = send(m_input, text.data(), text.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
    while (sent < 0 && errno == EINTR);
    if (sent == ssize_t(text.size()))
        return true;
    qCWarning(lcWake) << "the wake helper did not take the moment" << line << ':'
                      << (sent < 0 ? std::strerror(errno) : "only part of it was written");
    return false;
}

// The helper ended by itself.
void TWakeHelperProcess::ended()
{
    m_endNotifier.reset();
    close(m_input);
    m_input = -1;
    reap();
}

// The end of its input ends the helper; one that does not go is killed.
void TWakeHelperProcess::stop()
{
    if (m_pid < 0)
        return;
    m_endNotifier.reset();
    close(m_input);
    m_input = -1;
    pollfd end{m_process, POLLIN, 0};
    if (m_process < 0 || poll(&end, 1, endPatienceMs) <= 0)
        kill(m_pid, SIGKILL);
    reap();
}

void TWakeHelperProcess::reap()
{
    int status = 0;
    pid_t reaped = 0;
    do
        reaped = waitpid(m_pid, &status, 0);
    while (reaped < 0 && errno == EINTR);
    if (reaped == m_pid && WIFEXITED(status) && WEXITSTATUS(status) == 0)
        qCDebug(lcWake) << "the wake helper ended";
    else if (reaped == m_pid)
        qCWarning(lcWake) << "the wake helper" << qPrintable(endText(status));
    if (m_process >= 0)
        close(m_process);
    m_process = -1;
    m_pid = -1;
    m_handed.reset();
}
