#include "host/process/signals.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <sys/resource.h>

#include <csignal>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "host/process/temporary_files.h"
#include "support/keyboard.h"

namespace linefigs {
namespace {

// The handlers and the signal they remember belong to the whole process, so
// each case runs in a child of its own and tells by its end what it saw.
enum class Hooks { Full, StopOnly, Removed };

struct SignalCase {
    const char* name;
    Hooks hooks;
    int first;
    int second;  // 0: none
    // What the child ends with: an exit code, or killed by `killedBy`.
    int exitCode;
    int killedBy;
};
void PrintTo(const SignalCase& c, std::ostream* os) {
    *os << c.name;
}

constexpr int sawBreak = 10;
constexpr int sawNothing = 11;

// The child's exit code: the stop signal remembered, sawBreak when the
// keyboard got a break request, sawNothing otherwise.
[[noreturn]] void runChild(const SignalCase& c) {
    Keyboard keyboard;
    if (c.hooks == Hooks::StopOnly) {
        installStopSignalHandlers();
    } else {
        installSignalHandlers(keyboard);
        if (c.hooks == Hooks::Removed) removeSignalHandlers();
    }
    std::raise(c.first);
    if (c.second != 0) std::raise(c.second);
    if (const int stop = pendingStopSignal(); stop != 0) _exit(stop);
    const KeyString key = keyboard.poll();
    _exit(key == KeyString::character(3) ? sawBreak : sawNothing);
}

class Signals : public testing::TestWithParam<SignalCase> {};

TEST_P(Signals, AreRememberedForTheNextPollOrEndTheProcessAsTheyShould) {
    const SignalCase& c = GetParam();
    const pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) runChild(c);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    if (c.killedBy != 0) {
        ASSERT_TRUE(WIFSIGNALED(status)) << "exited with " << WEXITSTATUS(status);
        EXPECT_EQ(WTERMSIG(status), c.killedBy);
    } else {
        ASSERT_TRUE(WIFEXITED(status)) << "killed by signal " << WTERMSIG(status);
        EXPECT_EQ(WEXITSTATUS(status), c.exitCode);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Signals,
    testing::Values(
        SignalCase{"TermIsRemembered", Hooks::Full, SIGTERM, 0, SIGTERM, 0},
        SignalCase{"HangUpIsRemembered", Hooks::StopOnly, SIGHUP, 0, SIGHUP, 0},
        SignalCase{"TheFirstStopIsTheOneReported", Hooks::Full, SIGHUP, SIGTERM, SIGHUP, 0},
        SignalCase{"InterruptIsTheKeyboardsBreak", Hooks::Full, SIGINT, 0, sawBreak, 0},
        SignalCase{"InterruptEndsARunWithoutKeysAtItsNextPoll", Hooks::StopOnly, SIGINT, 0, SIGINT,
                   0},
        SignalCase{"RemovedHooksGiveTheDefaultsBack", Hooks::Removed, SIGTERM, 0, 0, SIGTERM}),
    [](const testing::TestParamInfo<SignalCase>& info) { return info.param.name; });

// A signal that ends the process at once still leaves no file half written:
// each ends it as its default would, and the file remembered is gone.
class EndingSignals : public testing::TestWithParam<int> {};

TEST_P(EndingSignals, RemoveTheFilesHalfWrittenAndEndAsTheirDefault) {
    const int sig = GetParam();
    std::string pattern = (std::filesystem::temp_directory_path() / "linefigs-ending-XXXXXX");
    std::vector<char> folderName(pattern.begin(), pattern.end());
    folderName.push_back('\0');
    const char* folder = mkdtemp(folderName.data());
    ASSERT_NE(folder, nullptr);
    const std::string half = std::string(folder) + "/.shot.png.partial-1";
    std::FILE* file = std::fopen(half.c_str(), "wb");
    ASSERT_NE(file, nullptr);
    std::fclose(file);
    const pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        // The core a SIGQUIT would leave is of no use here.
        const rlimit noCore{0, 0};
        setrlimit(RLIMIT_CORE, &noCore);
        installEndingSignalCleanup();
        if (sig == SIGINT) {
            // After a backend's hooks are gone, Ctrl-C ends the run so too.
            installStopSignalHandlers();
            removeSignalHandlers();
        }
        if (rememberTemporaryFile(half.c_str()) < 0) _exit(20);
        std::raise(sig);
        _exit(21);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status)) << "exited with " << WEXITSTATUS(status);
    EXPECT_EQ(WTERMSIG(status), sig);
    EXPECT_FALSE(std::filesystem::exists(half));
    std::filesystem::remove_all(folder);
}

INSTANTIATE_TEST_SUITE_P(Cases, EndingSignals,
                         testing::Values(SIGQUIT, SIGPIPE, SIGUSR1, SIGUSR2, SIGALRM, SIGXCPU,
                                         SIGINT),
                         [](const testing::TestParamInfo<int>& info) {
                             return std::string(sigabbrev_np(info.param));
                         });

TEST(EndingSignals, AnIgnoredSignalStaysIgnored) {
    const pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        std::signal(SIGUSR1, SIG_IGN);
        installEndingSignalCleanup();
        std::raise(SIGUSR1);
        _exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status)) << "killed by signal " << WTERMSIG(status);
}

}  // namespace
}  // namespace linefigs
