#include "host/process/signals.h"

#include <atomic>
#include <csignal>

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

void setHandler(int sig, void (*handler)(int)) {
    struct sigaction action {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(sig, &action, nullptr);
}
}  // namespace

void installSignalHandlers(Keyboard& keyboard) {
    breakTarget.store(&keyboard);
    setHandler(SIGINT, onBreak);
    setHandler(SIGTERM, onStop);
    setHandler(SIGHUP, onStop);
}

void installStopSignalHandlers() {
    setHandler(SIGTERM, onStop);
    setHandler(SIGHUP, onStop);
}

void removeSignalHandlers() {
    setHandler(SIGINT, SIG_DFL);
    setHandler(SIGTERM, SIG_DFL);
    setHandler(SIGHUP, SIG_DFL);
    breakTarget.store(nullptr);
}

int pendingStopSignal() {
    return stopSignal.load();
}

}  // namespace linefigs
