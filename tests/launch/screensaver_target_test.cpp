#include "host/launch/screensaver_target.h"

#include <gtest/gtest.h>

#include "host/options/option_values.h"
#include "host/options/options.h"

namespace linefigs {

namespace {

TEST(WindowId, DecimalAndHexButNeverZero) {
    struct Case {
        const char* text;
        std::optional<std::uint64_t> id;
    };
    const Case cases[] = {
        {"12345", 12345},       {"0x2a00007", 0x2a00007}, {"0X1F", 0x1f},
        {"0", std::nullopt},    {"0x0", std::nullopt},    {"", std::nullopt},
        {"0x", std::nullopt},   {"-5", std::nullopt},     {"12ab", std::nullopt},
        {"0xzz", std::nullopt}, {" 12", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(parseWindowId(c.text), c.id) << c.text;
}

TEST(ScreensaverTarget, TheGivenIdThenTheDaemonsWindowThenTheRootThenItsOwn) {
    using Kind = ScreensaverTarget::Kind;
    struct Case {
        std::optional<std::uint64_t> windowId;
        bool root;
        const char* daemonWindow;
        Kind kind;
        std::uint64_t window;
    };
    const Case cases[] = {
        {77, true, "0x99", Kind::GivenWindow, 77},
        {std::nullopt, true, "0x99", Kind::GivenWindow, 0x99},
        {std::nullopt, false, "153", Kind::GivenWindow, 153},
        {std::nullopt, true, nullptr, Kind::RootWindow, 0},
        {std::nullopt, true, "", Kind::RootWindow, 0},
        {std::nullopt, false, nullptr, Kind::OwnWindow, 0},
    };
    for (const Case& c : cases) {
        HostOptions options;
        options.windowId = c.windowId;
        options.rootWindow = c.root;
        const std::optional<ScreensaverTarget> target = screensaverTarget(options, c.daemonWindow);
        ASSERT_TRUE(target);
        EXPECT_EQ(target->kind, c.kind);
        EXPECT_EQ(target->window, c.window);
    }
}

TEST(ScreensaverTarget, ADaemonWindowThatIsNoIdIsRefused) {
    HostOptions options;
    options.rootWindow = true;
    EXPECT_FALSE(screensaverTarget(options, "window"));
}

}  // namespace

}  // namespace linefigs
