#include "host/launch/screensaver_command.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace linefigs {

namespace {

using Kind = ScreensaverCommand::Kind;

struct Case {
    const char* what;
    std::vector<std::string> arguments;
    std::optional<Kind> kind;  // nullopt: not a screensaver's command line
    std::uint64_t window = 0;
};
void PrintTo(const Case& c, std::ostream* out) {
    *out << c.what;
}

class ScreensaverCommands : public testing::TestWithParam<Case> {};

TEST_P(ScreensaverCommands, AreReadAsWindowsWritesThem) {
    const Case& c = GetParam();
    const std::optional<ScreensaverCommand> command = screensaverCommand(c.arguments);
    ASSERT_EQ(command.has_value(), c.kind.has_value());
    if (!command) return;
    EXPECT_EQ(command->kind, *c.kind);
    EXPECT_EQ(command->window, c.window);
}

INSTANTIATE_TEST_SUITE_P(
    Table, ScreensaverCommands,
    testing::Values(Case{"run", {"/s"}, Kind::Run}, Case{"runUpperCase", {"/S"}, Kind::Run},
                    Case{"runDash", {"-s"}, Kind::Run},
                    Case{"preview", {"/p", "1234"}, Kind::Preview, 1234},
                    Case{"previewColon", {"/P:66052"}, Kind::Preview, 66052},
                    // Double-clicked, or Settings on the screensaver page.
                    Case{"nothing", {}, Kind::Settings}, Case{"settings", {"/c"}, Kind::Settings},
                    Case{"settingsOwned", {"/c:5678"}, Kind::Settings, 5678},
                    Case{"settingsOwnedApart", {"/c", "5678"}, Kind::Settings, 5678},
                    // Anything else runs as the program's own command line.
                    Case{"previewWithoutWindow", {"/p"}, std::nullopt},
                    Case{"previewOfNoNumber", {"/p", "0x1z"}, std::nullopt},
                    Case{"runWithAWindow", {"/s", "12"}, std::nullopt},
                    Case{"otherLetter", {"/a"}, std::nullopt},
                    Case{"ownOption", {"--help"}, std::nullopt},
                    Case{"trailing", {"/s", "--kind", "2"}, std::nullopt}),
    [](const testing::TestParamInfo<Case>& info) { return std::string(info.param.what); });

TEST(ScreensaverProgram, IsKnownByItsName) {
    EXPECT_TRUE(isScreensaverProgram("C:\\Windows\\System32\\linefigs.scr"));
    EXPECT_TRUE(isScreensaverProgram("LINEFIGS.SCR"));
    EXPECT_FALSE(isScreensaverProgram("linefigs.exe"));
    EXPECT_FALSE(isScreensaverProgram("scr"));
    EXPECT_FALSE(isScreensaverProgram("linefigs.scr.exe"));
}

TEST(ScreensaverProgram, RunsWithTheKeptSettingsFirst) {
    const std::vector<std::string> saved{"--kind", "2", "--speed", "0.5"};
    EXPECT_EQ(screensaverArguments({Kind::Run, 0}, saved),
              (std::vector<std::string>{"--kind", "2", "--speed", "0.5", "--screensaver"}));
    EXPECT_EQ(screensaverArguments({Kind::Preview, 1234}, {}),
              (std::vector<std::string>{"--screensaver", "--window-id", "1234"}));
}

}  // namespace

}  // namespace linefigs
