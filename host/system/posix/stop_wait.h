#pragma once

#include <chrono>

namespace linefigs {

// Waits until the descriptor `fd` is ready for `events` (poll's POLLIN or
// POLLOUT), looking at least ten times a second at `stopRequested`. Once it
// says yes, the wait goes on for at most `grace`, counted from when a wait
// first saw the stop, so that what a run writes as it ends (the rest of a
// recording) still gets out to a reader that keeps up, while one that stalls
// costs at most that long. False when the wait gave way to the stop. A
// failure of the wait itself counts as ready: the read or write that follows
// reports it.
bool waitUntilReady(int fd, short events, bool (*stopRequested)(),
                    std::chrono::milliseconds grace = std::chrono::milliseconds{0});

}  // namespace linefigs
