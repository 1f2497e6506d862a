// A terminal that hangs up under a program: the program runs on a pseudo
// terminal of 100 x 40 cells whose far end this helper holds, reading all the
// program writes; after the start it types keys, and then closes its end, as
// a terminal window that is closed or an SSH link that drops does. Prints the
// program's exit status and the seconds from the hang-up to its end.
//
//   linefigs-test-pty-hangup [options] -- PROGRAM ARGS...
//     --detached       the terminal is not the program's controlling terminal,
//                      so no SIGHUP comes: only reads and writes fail
//     --stderr FILE    the program's standard error (default: the terminal)
//     --wait-for TEXT  wait until the program has written TEXT (at most 10 s)
//     --keys KEYS      then type KEYS
//     --hold MS        then go on reading for MS milliseconds
//     --stop-reading   read nothing after the keys, so the program's writes block
//     --signal N       then send signal N instead of hanging up, the terminal
//                      still there (and still unread with --stop-reading)
//
// Output: "status N seconds S", N being 128 + the signal for a program killed
// by one, or "hung" when it has not ended 10 s after the hang-up or the
// signal (it is killed).

#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

namespace linefigs {

namespace {
using Clock = std::chrono::steady_clock;

struct Settings {
    bool detached = false;
    bool stopReading = false;
    int signal = 0;
    std::string stderrFile;
    std::string waitFor;
    std::string keys;
    int holdMs = 0;
    std::vector<char*> program;
};

[[noreturn]] void usage() {
    std::fprintf(stderr,
                 "usage: linefigs-test-pty-hangup [--detached] [--stderr FILE] "
                 "[--wait-for TEXT] [--keys KEYS] [--hold MS] [--stop-reading] [--signal N] "
                 "-- PROGRAM ARGS...\n");
    std::exit(2);
}

Settings readArguments(int argc, char** argv) {
    Settings s;
    int i = 1;
    for (; i < argc; ++i) {
        const std::string_view a = argv[i];
        const auto value = [&]() -> std::string {
            if (i + 1 >= argc) usage();
            return argv[++i];
        };
        if (a == "--") {
            ++i;
            break;
        }
        if (a == "--detached") {
            s.detached = true;
        } else if (a == "--signal") {
            s.signal = std::atoi(value().c_str());
        } else if (a == "--stop-reading") {
            s.stopReading = true;
        } else if (a == "--stderr") {
            s.stderrFile = value();
        } else if (a == "--wait-for") {
            s.waitFor = value();
        } else if (a == "--keys") {
            s.keys = value();
        } else if (a == "--hold") {
            s.holdMs = std::atoi(value().c_str());
        } else {
            usage();
        }
    }
    for (; i < argc; ++i)
        s.program.push_back(argv[i]);
    if (s.program.empty()) usage();
    s.program.push_back(nullptr);
    return s;
}

[[noreturn]] void fail(const char* what) {
    std::fprintf(stderr, "linefigs-test-pty-hangup: %s: %s\n", what, std::strerror(errno));
    std::exit(3);
}

// Runs in the child: a session of its own on the terminal's near end.
[[noreturn]] void startProgram(const Settings& s, const char* nearEnd) {
    if (::setsid() < 0) fail("setsid");
    const int tty = ::open(nearEnd, O_RDWR | (s.detached ? O_NOCTTY : 0));
    if (tty < 0) fail(nearEnd);
    if (!s.detached && ::ioctl(tty, TIOCSCTTY, 0) != 0) fail("TIOCSCTTY");
    ::dup2(tty, STDIN_FILENO);
    ::dup2(tty, STDOUT_FILENO);
    if (s.stderrFile.empty()) {
        ::dup2(tty, STDERR_FILENO);
    } else {
        const int err = ::open(s.stderrFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (err < 0) fail(s.stderrFile.c_str());
        ::dup2(err, STDERR_FILENO);
        ::close(err);
    }
    ::close(tty);
    ::execvp(s.program[0], s.program.data());
    fail(s.program[0]);
}

// Reads what the program wrote for up to `ms`; true once `text` (if any) has come.
bool readFor(int farEnd, int ms, std::string& seen, std::string_view text) {
    const auto until = Clock::now() + std::chrono::milliseconds(ms);
    char buffer[65536];
    while (Clock::now() < until) {
        if (!text.empty() && seen.find(text) != std::string::npos) return true;
        pollfd p{farEnd, POLLIN, 0};
        if (::poll(&p, 1, 20) <= 0) continue;
        const ssize_t n = ::read(farEnd, buffer, sizeof buffer);
        if (n <= 0) return false;  // the program closed its end
        seen.append(buffer, static_cast<std::size_t>(n));
        // Only the tail is needed to find the text.
        if (seen.size() > 1 << 20) seen.erase(0, seen.size() - (1 << 16));
    }
    return !text.empty() && seen.find(text) != std::string::npos;
}
}  // namespace

}  // namespace linefigs

int main(int argc, char** argv) {
    using namespace linefigs;
    const Settings s = readArguments(argc, argv);
    const int farEnd = ::posix_openpt(O_RDWR | O_NOCTTY);
    if (farEnd < 0 || ::grantpt(farEnd) != 0 || ::unlockpt(farEnd) != 0) fail("posix_openpt");
    const std::string nearEnd = ::ptsname(farEnd);
    winsize size{};
    size.ws_col = 100;
    size.ws_row = 40;
    if (::ioctl(farEnd, TIOCSWINSZ, &size) != 0) fail("TIOCSWINSZ");

    const pid_t child = ::fork();
    if (child < 0) fail("fork");
    if (child == 0) {
        ::close(farEnd);
        startProgram(s, nearEnd.c_str());
    }

    std::string seen;
    if (!s.waitFor.empty() && !readFor(farEnd, 10'000, seen, s.waitFor)) {
        std::fprintf(stderr, "linefigs-test-pty-hangup: the program did not write \"%s\"\n",
                     s.waitFor.c_str());
        ::kill(child, SIGKILL);
        ::waitpid(child, nullptr, 0);
        return 3;
    }
    if (!s.keys.empty() && ::write(farEnd, s.keys.data(), s.keys.size()) < 0) fail("write");
    if (s.stopReading) {
        ::usleep(static_cast<useconds_t>(s.holdMs) * 1000);
    } else {
        readFor(farEnd, s.holdMs, seen, {});
    }

    if (s.signal != 0) {
        ::kill(child, s.signal);
    } else {
        ::close(farEnd);
    }
    const auto hungUp = Clock::now();
    int status = 0;
    pid_t ended = 0;
    while ((ended = ::waitpid(child, &status, WNOHANG)) == 0 &&
           Clock::now() - hungUp < std::chrono::seconds(10)) {
        ::usleep(5'000);
    }
    const double seconds = std::chrono::duration<double>(Clock::now() - hungUp).count();
    if (ended == 0) {
        ::kill(child, SIGKILL);
        ::waitpid(child, nullptr, 0);
        std::printf("hung seconds %.3f\n", seconds);
        return 0;
    }
    const int code = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    std::printf("status %d seconds %.3f\n", code, seconds);
    return 0;
}
