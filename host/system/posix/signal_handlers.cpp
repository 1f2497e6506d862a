#include "host/system/signal_handlers.h"

#include <array>
#include <csignal>

namespace linefigs {

void setSignalHandler(int sig, void (*handler)(int)) {
    struct sigaction action {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(sig, &action, nullptr);
}

std::span<const int> stopSignals() {
    static constexpr std::array<int, 2> signals{SIGTERM, SIGHUP};
    return signals;
}

}  // namespace linefigs
