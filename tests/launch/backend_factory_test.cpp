#include "host/launch/backend_factory.h"

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>

#include "screen/screen.h"
#include "support/keyboard.h"

namespace linefigs {
namespace {

// This test's program has no module beside it, as a machine without the
// window and terminal front ends installed has none: what each choice says
// then is what a user of such a machine reads.
struct ChoiceCase {
    const char* name;
    BackendKind asked;
    bool screensaver;
    BackendEnvironment environment;
    const char* errorStart;  // nullptr: a backend comes
    const char* errorEnd;
};
void PrintTo(const ChoiceCase& c, std::ostream* os) {
    *os << c.name;
}

class BackendChoice : public testing::TestWithParam<ChoiceCase> {};

TEST_P(BackendChoice, GivesTheBackendOrSaysWhatToTry) {
    const ChoiceCase& c = GetParam();
    HostOptions options;
    options.backend = c.asked;
    options.screensaver = c.screensaver;
    options.startTime = TimeOfDay{12, 0, 0, 0};
    Screen screen(80);
    Keyboard keyboard;
    std::string error;
    const std::unique_ptr<Backend> backend =
        makeBackend(options, screen, keyboard, c.environment, error);
    if (c.errorStart == nullptr) {
        ASSERT_NE(backend, nullptr) << error;
        EXPECT_EQ(error, "");
        // The headless one: the clock is the start time asked for.
        EXPECT_EQ(backend->timeOfDay().hours, 12);
        EXPECT_FALSE(backend->drawsOnTheTerminal());
        return;
    }
    EXPECT_EQ(backend, nullptr);
    EXPECT_EQ(error.rfind(c.errorStart, 0), 0U) << error;
    EXPECT_TRUE(error.ends_with(c.errorEnd)) << error;
}

constexpr BackendEnvironment nothing{false, false};
constexpr BackendEnvironment everything{true, true};

INSTANTIATE_TEST_SUITE_P(
    Cases, BackendChoice,
    testing::Values(
        ChoiceCase{"HeadlessNeedsNothing", BackendKind::Headless, false, nothing, nullptr, ""},
        ChoiceCase{"HeadlessEvenWhereAWindowCouldBe", BackendKind::Headless, false, everything,
                   nullptr, ""},
        ChoiceCase{"AutomaticWithNeither", BackendKind::Automatic, false, nothing,
                   "no display and no terminal to show the picture on",
                   "give --backend headless to run without one"},
        // Modules not installed count as their platforms missing, not as a damaged install.
        ChoiceCase{"AutomaticWithoutTheModules", BackendKind::Automatic, false, everything,
                   "no display and no terminal to show the picture on",
                   "give --backend headless to run without one"},
        ChoiceCase{
            "WindowByName", BackendKind::Window, false, everything,
            "cannot load the window backend: ", "; try --backend terminal or --backend headless"},
        ChoiceCase{"TerminalByName", BackendKind::Terminal, false, everything,
                   "cannot load the terminal backend: ", "; try --backend headless"},
        ChoiceCase{"Screensaver", BackendKind::Automatic, true, everything,
                   "cannot load the window backend: ", ""}),
    [](const testing::TestParamInfo<ChoiceCase>& info) { return info.param.name; });

}  // namespace
}  // namespace linefigs
