#include "host/process/signals.h"

#include <atomic>
#include <csignal>

#include "host/process/temporary_files.h"
#include "host/system/signal_handlers.h"
#include "support/keyboard.h"

namespace linefigs {

namespace {
std::atomic<Keyboard*> breakTarget{nullptr};
std::atomic<int> stopSignal{0};
std::atomic<void (*)()> endingHook{nullptr};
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

// A signal that ends the process at once: the files half written go first,
// then the signal's own action ends the process as it would have (the status,
// a core dump), once the handler returns and the signal is no longer blocked.
extern "C" void onEnding(int sig) {
    if (void (*hook)() = endingHook.load()) hook();
    removeTemporaryFiles();
    setSignalHandler(sig, SIG_DFL);
    std::raise(sig);
}

// Only where nothing was set before: a signal the caller ignores (nohup, a
// shell's trap "" XFSZ) stays ignored.
void cleanUpOnEnding(int sig) {
    if (signalHasItsDefault(sig)) setSignalHandler(sig, onEnding);
}
}  // namespace

void installEndingSignalCleanup() {
    for (const int sig : endingSignals())
        cleanUpOnEnding(sig);
    cleanUpOnEnding(SIGINT);
    for (const int sig : stopSignals())
        cleanUpOnEnding(sig);
}

void installSignalHandlers(Keyboard& keyboard) {
    breakTarget.store(&keyboard);
    setSignalHandler(SIGINT, onBreak);
    for (const int sig : stopSignals())
        setSignalHandler(sig, onStop);
}

void installStopSignalHandlers() {
    setSignalHandler(SIGINT, onStop);
    for (const int sig : stopSignals())
        setSignalHandler(sig, onStop);
}

void removeSignalHandlers() {
    // Their defaults end the process, after the files half written are gone.
    setSignalHandler(SIGINT, onEnding);
    for (const int sig : stopSignals())
        setSignalHandler(sig, onEnding);
    breakTarget.store(nullptr);
}

int pendingStopSignal() {
    return stopSignal.load();
}

void setEndingHook(void (*hook)()) {
    endingHook.store(hook);
}

bool stopRequested() {
    return pendingStopSignal() != 0;
}

}  // namespace linefigs
