/*
 * Wraps sigaction to install a handler or look at the present one, and lists signals in two
 * groups. The lists have static storage, so the spans returned stay valid after the call.
 */
#include "host/system/signal_handlers.h"

#include <array>
#include <csignal>
#include <vector>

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

std::span<const int> endingSignals() {
    // Filled at run time, since SIGRTMIN and SIGRTMAX need not be compile-time constants.
    static const std::vector<int> signals = [] {
        std::vector<int> list = {SIGQUIT,   SIGPIPE, SIGUSR1, SIGUSR2, SIGALRM,
                                 SIGVTALRM, SIGPROF, SIGXCPU, SIGXFSZ};
#ifdef SIGPOLL
        list.push_back(SIGPOLL);
#endif
#ifdef SIGPWR
        list.push_back(SIGPWR);
#endif
#ifdef SIGSTKFLT
        list.push_back(SIGSTKFLT);
#endif
#if defined(SIGRTMIN) && defined(SIGRTMAX)
        for (int sig = SIGRTMIN; sig <= SIGRTMAX; ++sig)
            list.push_back(sig);
#endif
        return list;
    }();
    return signals;
}

bool signalHasItsDefault(int sig) {
    struct sigaction current {};
    // With SA_SIGINFO set, the handler is in sa_sigaction, and sa_handler must not be read.
    return sigaction(sig, nullptr, &current) == 0 && (current.sa_flags & SA_SIGINFO) == 0 &&
           current.sa_handler == SIG_DFL;
}

}  // namespace linefigs
