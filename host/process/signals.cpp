#include "host/process/signals.h"

#include <atomic>
#include <csignal>

#include "host/system/signal_handlers.h"

#include "support/keyboard.h"

namespace linefigs {

namespace {
std::atomic<Keyboard*> breakTarget{nullptr};
std::atomic<int> stopSignal{0};
static_assert(std::atomic<Keyboard*>::is_always_lock_free);
static_assert(std::atomic<int>::is_always_lock_free);

// Handlers only set flags; everything else happens at the next poll.
extern "C" void onBreak(int) {
    if (Keyboard* k = breakTarget.load()) k->requestBreak();
}
extern "C" void onStop(int sig) {
    int none = 0;
    stopSignal.compare_exchange_strong(none, sig);
}
}  // namespace

void installSignalHandlers(Keyboard& keyboard) {
    breakTarget.store(&keyboard);
    setSignalHandler(SIGINT, onBreak);
    for (const int sig : stopSignals())
        setSignalHandler(sig, onStop);
}

void installStopSignalHandlers() {
    for (const int sig : stopSignals())
        setSignalHandler(sig, onStop);
}

void removeSignalHandlers() {
    setSignalHandler(SIGINT, SIG_DFL);
    for (const int sig : stopSignals())
        setSignalHandler(sig, SIG_DFL);
    breakTarget.store(nullptr);
}

int pendingStopSignal() {
    return stopSignal.load();
}

}  // namespace linefigs
