#include "host/system/signal_handlers.h"

#include <array>
#include <atomic>
#include <csignal>

namespace linefigs {

namespace {
// Windows resets a signal to its default before calling the handler, so a
// handler of ours is called through one that sets it again first.
constexpr int signalCount = NSIG;
std::array<std::atomic<void (*)(int)>, signalCount> handlers{};

extern "C" void again(int sig) {
    void (*handler)(int) = handlers[static_cast<std::size_t>(sig)].load();
    std::signal(sig, again);
    if (handler != nullptr) handler(sig);
}
}  // namespace

void setSignalHandler(int sig, void (*handler)(int)) {
    if (sig < 0 || sig >= signalCount) return;
    if (handler == SIG_DFL || handler == SIG_IGN) {
        handlers[static_cast<std::size_t>(sig)].store(nullptr);
        std::signal(sig, handler);
        return;
    }
    handlers[static_cast<std::size_t>(sig)].store(handler);
    std::signal(sig, again);
}

std::span<const int> endingSignals() {
    return {};
}

// Windows cannot tell a signal's action without changing it; a program
// started there finds the defaults.
bool signalHasItsDefault(int /*sig*/) {
    return true;
}

std::span<const int> stopSignals() {
    static constexpr std::array<int, 2> signals{SIGTERM, SIGBREAK};
    return signals;
}

}  // namespace linefigs
