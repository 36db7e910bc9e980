#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <sys/types.h>

class QSocketNotifier;

// The wake helper (veskclock-wake) run as a child of the clock, for a clock that may not set
// wake timers itself: the clock hands it each next wake moment, which it writes to the helper's
// standard input as a line of seconds since 1970 (UTC), or 0 to take the moment back. Closing
// that input at the end ends the helper.
//
//     TWakeHelperProcess helper("/usr/libexec/veskclock/veskclock-wake");
//     helper.Hand(nextDueSecond);   // started at the first moment
//     helper.Hand(std::nullopt);    // nothing is due: "0"
//
// The helper gets the clock's standard output and error and nothing else: no other descriptor,
// no environment, no shell. Its input is one end of a stream socket pair, whose other end the
// clock writes with MSG_NOSIGNAL: a helper that died cannot end the clock with SIGPIPE, and the
// clock's signal handling, which the programs it opens inherit, stays as it is. A helper that
// ended or refused its input is logged (veskclock.wake) and started again at the next moment
// handed, StartsAtMost times in all.
class TWakeHelperProcess
{
public:
    static constexpr int StartsAtMost = 3;

    explicit TWakeHelperProcess(std::string program);
    // Closes the helper's input, so that it ends, and waits a moment for it.
    ~TWakeHelperProcess();
    TWakeHelperProcess(const TWakeHelperProcess &) = delete;
    TWakeHelperProcess &operator=(const TWakeHelperProcess &) = delete;

    // Hands the helper the next wake moment in seconds since the epoch, none to take it back. A
    // moment the running helper has already is not written again; the helper is started at the
    // first moment, and again after it ended while it may. False when the helper did not get it.
    bool Hand(std::optional<std::int64_t> moment);

    // The helper's process id while it runs, else -1.
    pid_t Pid() const { return m_pid; }
    // How often the helper was started.
    int Starts() const { return m_starts; }
    // The helper ended StartsAtMost times and is not started again.
    bool GivenUp() const { return m_givenUp; }

private:
    bool start();
    bool write(std::int64_t line);
    void ended();
    void stop();
    void reap();

    std::string m_program;
    pid_t m_pid = -1;
    int m_input = -1;
    // Readable once the helper has ended (a pidfd), so that it is reaped at once.
    int m_process = -1;
    std::unique_ptr<QSocketNotifier> m_endNotifier;
    int m_starts = 0;
    bool m_givenUp = false;
    // The line the running helper got last.
    std::optional<std::int64_t> m_handed;
};
