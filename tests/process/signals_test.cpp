#include "host/process/signals.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <ostream>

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
        SignalCase{"InterruptStillEndsARunWithoutKeys", Hooks::StopOnly, SIGINT, 0, 0, SIGINT},
        SignalCase{"RemovedHooksGiveTheDefaultsBack", Hooks::Removed, SIGTERM, 0, 0, SIGTERM}),
    [](const testing::TestParamInfo<SignalCase>& info) { return info.param.name; });

}  // namespace
}  // namespace linefigs
