#include "host/terminal/terminal_session.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <exception>

#include "host/process/signals.h"

namespace linefigs {

namespace {
constexpr std::string_view enterSequence =
    "\x1b[?1049h"  // alternate screen
    "\x1b[?25l"    // hide the cursor
    "\x1b[?7l"     // no wrap: a cell in the last column must not scroll the screen
    "\x1b[0m\x1b[2J";
constexpr std::string_view leaveScreen = "\x1b[?1049l";
constexpr std::string_view giveBackModes =
    "\x1b[0m"    // attributes
    "\x1b[?25h"  // cursor
    "\x1b[?7h"   // wrap
    "\r\n";

// One terminal per process: what the crash and exit paths need lives here, so
// that a signal handler can reach it.
termios savedModes{};
int savedOutputFlags = -1;  // standard output's status flags before O_NONBLOCK
std::atomic<bool> taken{false};
std::atomic<bool> resizePending{false};
static_assert(std::atomic<bool>::is_always_lock_free);

constexpr std::array<int, 5> fatalSignals = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};
std::array<struct sigaction, fatalSignals.size()> previousFatal{};
struct sigaction previousWinch {};
std::terminate_handler previousTerminate = nullptr;
bool atExitRegistered = false;

// A terminal that takes no output (a stalled link, a paused emulator) is
// waited for only until the run is asked to stop, and half a second more,
// so that the picture's last bytes and the modes given back still get out to
// one that was merely slow. Async-signal-safe.
std::atomic<long long> stopSeenAt{0};
std::atomic<bool> gaveWayToStop{false};
bool waitedLongEnough() {
    if (pendingStopSignal() == 0) return false;
    timespec now{};
    ::clock_gettime(CLOCK_MONOTONIC, &now);
    const long long nowMs = static_cast<long long>(now.tv_sec) * 1000 + now.tv_nsec / 1'000'000;
    long long seen = 0;
    if (stopSeenAt.compare_exchange_strong(seen, nowMs)) seen = nowMs;
    return nowMs - seen >= 500;
}

// Async-signal-safe: write(2) until done or failed. Standard output is
// non-blocking while the session lasts: a terminal that takes nothing is
// waited for in poll(), which a stop request ends (a blocked write would be
// restarted after the signal, and wait on).
bool writeAll(std::string_view bytes) {
    const char* p = bytes.data();
    std::size_t left = bytes.size();
    while (left > 0) {
        const ssize_t n = ::write(STDOUT_FILENO, p, left);
        if (n > 0) {
            p += n;
            left -= static_cast<std::size_t>(n);
        } else if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            if (waitedLongEnough()) {
                gaveWayToStop.store(true);
                return false;
            }
            pollfd out{STDOUT_FILENO, POLLOUT, 0};
            ::poll(&out, 1, 100);
        } else if (!(n < 0 && errno == EINTR)) {
            return false;
        }
    }
    return true;
}

// Async-signal-safe; does its work once.
void giveBack(std::string_view epilogue) noexcept {
    if (!taken.exchange(false)) return;
    writeAll(leaveScreen);
    writeAll(epilogue);
    // The epilogue ends its own last line.
    writeAll(epilogue.empty() ? giveBackModes : giveBackModes.substr(0, giveBackModes.size() - 2));
    ::tcsetattr(STDIN_FILENO, TCSANOW, &savedModes);
    if (savedOutputFlags != -1) ::fcntl(STDOUT_FILENO, F_SETFL, savedOutputFlags);
}

extern "C" void onFatalSignal(int sig, siginfo_t* info, void*) {
    giveBack({});
    for (std::size_t i = 0; i < fatalSignals.size(); ++i) {
        if (fatalSignals[i] == sig) sigaction(sig, &previousFatal[i], nullptr);
    }
    // A fault returns to the instruction that caused it, which faults again
    // under the previous handler (a sanitizer's report, or the core dump) with
    // the place intact; a signal that was sent is sent again.
    if (info == nullptr || info->si_code <= 0) raise(sig);
}

extern "C" void onResize(int) {
    resizePending.store(true);
}

extern "C" void giveBackAtExit() {
    giveBack({});
}

void onTerminate() {
    giveBack({});
    if (previousTerminate != nullptr) previousTerminate();
    std::abort();
}

void install(int sig, void (*handler)(int), struct sigaction* previous) {
    struct sigaction action {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    // No SA_RESTART: a resize wakes a sleeping poll.
    action.sa_flags = 0;
    sigaction(sig, &action, previous);
}

void installFatal(int sig, struct sigaction* previous) {
    struct sigaction action {};
    action.sa_sigaction = onFatalSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_SIGINFO | SA_NODEFER;
    sigaction(sig, &action, previous);
}
}  // namespace

bool TerminalSession::available() {
    return ::isatty(STDIN_FILENO) == 1 && ::isatty(STDOUT_FILENO) == 1;
}

TerminalSession::TerminalSession() {
    ::tcgetattr(STDIN_FILENO, &savedModes);
    termios raw = savedModes;
    raw.c_iflag &=
        ~static_cast<tcflag_t>(IGNBRK | BRKINT | PARMRK | ISTRIP | INLCR | IGNCR | ICRNL | IXON);
    raw.c_lflag &= ~static_cast<tcflag_t>(ECHO | ECHONL | ICANON | ISIG | IEXTEN);
    raw.c_cflag &= ~static_cast<tcflag_t>(CSIZE | PARENB);
    raw.c_cflag |= CS8;
    // Reads return at once with what waits; output processing stays as it was.
    raw.c_cc[VMIN] = 0;
    raw.c_cc[VTIME] = 0;
    ::tcsetattr(STDIN_FILENO, TCSANOW, &raw);
    savedOutputFlags = ::fcntl(STDOUT_FILENO, F_GETFL);
    if (savedOutputFlags != -1) ::fcntl(STDOUT_FILENO, F_SETFL, savedOutputFlags | O_NONBLOCK);
    taken.store(true);

    for (std::size_t i = 0; i < fatalSignals.size(); ++i) {
        installFatal(fatalSignals[i], &previousFatal[i]);
    }
    install(SIGWINCH, onResize, &previousWinch);
    previousTerminate = std::set_terminate(onTerminate);
    if (!atExitRegistered) atExitRegistered = std::atexit(giveBackAtExit) == 0;
    // A signal that ends the process at once (SIGQUIT, SIGUSR1, ...) gives
    // the terminal back too.
    setEndingHook(giveBackAtExit);
}

void TerminalSession::enterScreen() {
    write(enterSequence);
}

std::string TerminalSession::ask(std::string_view question, std::chrono::milliseconds timeout,
                                 bool (*answered)(std::string_view)) {
    std::string answer;
    if (!write(question)) return answer;
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (!lost_ && !answered(answer)) {
        const auto left = deadline - std::chrono::steady_clock::now();
        if (left <= std::chrono::steady_clock::duration::zero()) break;
        waitForInput(left);
        readAvailable(answer);
    }
    return answer;
}

TerminalSession::~TerminalSession() {
    setEndingHook(nullptr);
    restore();
    std::set_terminate(previousTerminate);
    for (std::size_t i = 0; i < fatalSignals.size(); ++i) {
        sigaction(fatalSignals[i], &previousFatal[i], nullptr);
    }
    sigaction(SIGWINCH, &previousWinch, nullptr);
}

void TerminalSession::restore(std::string_view epilogue) {
    giveBack(epilogue);
}

bool TerminalSession::write(std::string_view bytes) {
    if (lost_) return false;
    if (!writeAll(bytes)) {
        // A terminal that took nothing until the stop is not gone: the run
        // ends as stopped.
        if (!gaveWayToStop.load()) lost_ = true;
        return false;
    }
    written_ += bytes.size();
    return true;
}

void TerminalSession::readAvailable(std::string& into) {
    std::array<char, 256> buffer{};
    for (;;) {
        const ssize_t n = ::read(STDIN_FILENO, buffer.data(), buffer.size());
        if (n > 0) {
            into.append(buffer.data(), static_cast<std::size_t>(n));
            if (static_cast<std::size_t>(n) < buffer.size()) return;
        } else if (n == 0 || errno == EAGAIN) {
            return;
        } else if (errno != EINTR) {
            // The terminal is gone (EIO after a hang-up).
            lost_ = true;
            return;
        }
    }
}

void TerminalSession::waitForInput(std::chrono::nanoseconds timeout) {
    if (timeout <= std::chrono::nanoseconds::zero()) return;
    const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(timeout);
    const timespec wait{static_cast<time_t>(seconds.count()),
                        static_cast<long>((timeout - seconds).count())};
    pollfd in{STDIN_FILENO, POLLIN, 0};
    // A hung-up terminal would wake every poll at once: nothing more can be shown.
    if (::ppoll(&in, 1, &wait, nullptr) > 0 && (in.revents & (POLLHUP | POLLERR | POLLNVAL)) != 0) {
        lost_ = true;
    }
}

bool TerminalSession::gone() {
    if (lost_) return true;
    pollfd in{STDIN_FILENO, POLLIN, 0};
    termios modes{};
    // A hung-up terminal polls as hung up and refuses its modes with EIO.
    if ((::poll(&in, 1, 0) > 0 && (in.revents & (POLLHUP | POLLERR | POLLNVAL)) != 0) ||
        (::tcgetattr(STDIN_FILENO, &modes) != 0 && errno == EIO)) {
        lost_ = true;
    }
    return lost_;
}

TerminalSize TerminalSession::size() const {
    winsize ws{};
    if (::ioctl(STDOUT_FILENO, TIOCGWINSZ, &ws) != 0) return {};
    return {ws.ws_col, ws.ws_row, ws.ws_xpixel, ws.ws_ypixel};
}

bool TerminalSession::takeResize() {
    return resizePending.exchange(false);
}

}  // namespace linefigs
