#include "host/system/posix/stop_wait.h"

#include <poll.h>

#include <atomic>
#include <cerrno>

namespace linefigs {

namespace {
// A signal that comes just before poll() begins does not end the wait, so
// the wait is cut short this often to look again.
constexpr int lookAgainMilliseconds = 100;

using Clock = std::chrono::steady_clock;
// When a wait first saw the stop; the grace of every later wait counts from there.
std::atomic<Clock::rep> stopSeenAt{0};

bool graceOver(std::chrono::milliseconds grace) {
    const Clock::rep now = Clock::now().time_since_epoch().count();
    Clock::rep seen = 0;
    if (stopSeenAt.compare_exchange_strong(seen, now)) seen = now;
    return Clock::duration(now - seen) >= grace;
}
}  // namespace

bool waitUntilReady(int fd, short events, bool (*stopRequested)(),
                    std::chrono::milliseconds grace) {
    while (!stopRequested() || !graceOver(grace)) {
        pollfd watched{fd, events, 0};
        const int ready = poll(&watched, 1, lookAgainMilliseconds);
        if (ready > 0) return true;
        if (ready < 0 && errno != EINTR) return true;
    }
    return false;
}

}  // namespace linefigs
