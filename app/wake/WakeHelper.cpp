// veskclock-wake: holds a wake timer (CLOCK_REALTIME_ALARM) for the clock, where the clock itself
// may not: the package gives this program the capability cap_wake_alarm and nothing else. It
// reads the next wake moment from standard input (TWakeInput), arms the timer for the latest
// one, and ends when the clock closes the pipe; the kernel wakes a suspended machine at the
// moment. It never reads the timer: waking the machine is all it is for.

#include "WakeInput.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <poll.h>
#include <sys/timerfd.h>
#include <unistd.h>

namespace {

const char *const name = "veskclock-wake";

// A moment of 0 takes the timer back.
bool set(int timer, std::int64_t moment)
{
    itimerspec spec{};
    spec.it_value.tv_sec = time_t(moment);
    return timerfd_settime(timer, moment ? TFD_TIMER_ABSTIME : 0, &spec, nullptr) == 0;
}

void carryOut(int timer, const TWakeInput::TOrder &order)
{
    using TKind = TWakeInput::TOrder::TKind;
    if (order.Kind == TKind::Refuse)
        std::fprintf(stderr, "%s: refused %s\n", name, order.Reason.c_str());
    else if (!set(timer, order.Kind == TKind::Arm ? order.Moment : 0))
        std::fprintf(stderr, "%s: cannot set the wake timer: %s\n", name, std::strerror(errno));
}

// A pipe handed over without blocking would answer at once again and again: it is waited for.
bool waitForInput()
{
    pollfd input{STDIN_FILENO, POLLIN, 0};
    return poll(&input, 1, -1) >= 0 || errno == EINTR;
}

} // namespace

int main()
{
    const int timer = timerfd_create(CLOCK_REALTIME_ALARM, TFD_CLOEXEC);
    if (timer < 0) {
        const int error = errno;
        std::fprintf(stderr, "%s: cannot create a wake timer: %s%s\n", name, std::strerror(error),
                     error == EPERM ? " (the program lacks the capability cap_wake_alarm)" : "");
        return 1;
    }
    TWakeInput input;
    char chunk[4096];
    for (;;) {
        const ssize_t count = read(STDIN_FILENO, chunk, sizeof chunk);
        if (count > 0) {
            for (const TWakeInput::TOrder &order :
                 input.Feed({chunk, std::size_t(count)}, std::time(nullptr)))
                carryOut(timer, order);
        } else if (count == 0) {
            return 0;
        } else if (errno == EAGAIN ? !waitForInput() : errno != EINTR) {
            std::fprintf(stderr, "%s: cannot read the wake moments: %s\n", name, std::strerror(errno));
            return 1;
        }
    }
}
