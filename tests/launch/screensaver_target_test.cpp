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

// Wayland has no root window, even beside XWayland, whose root is never on
// show; an X window id needs XWayland; a window of its own is had anywhere.
TEST(ScreensaverTarget, WhatAWaylandDesktopHasNot) {
    using Kind = ScreensaverTarget::Kind;
    struct Case {
        const char* display;
        const char* waylandDisplay;
        Kind kind;
        const char* refusal;  // a word of the refusal; nullptr: none
    };
    const Case cases[] = {
        {nullptr, "wayland-1", Kind::RootWindow, "no root window"},
        {":1", "wayland-1", Kind::RootWindow, "no root window"},
        {nullptr, "wayland-1", Kind::GivenWindow, "DISPLAY is not set"},
        {"", "wayland-1", Kind::GivenWindow, "DISPLAY is not set"},
        {":1", "wayland-1", Kind::GivenWindow, nullptr},
        {nullptr, "wayland-1", Kind::OwnWindow, nullptr},
        {":1", nullptr, Kind::RootWindow, nullptr},
        {":1", "", Kind::GivenWindow, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.display ? c.display : "(unset)") << " "
                                        << (c.waylandDisplay ? c.waylandDisplay : "(unset)")
                                        << " kind " << static_cast<int>(c.kind));
        const std::string refusal =
            unavailableOn(desktopOf(c.display, c.waylandDisplay), ScreensaverTarget{c.kind, 7});
        if (c.refusal == nullptr) {
            EXPECT_EQ(refusal, "");
        } else {
            EXPECT_NE(refusal.find(c.refusal), std::string::npos) << refusal;
            EXPECT_NE(refusal.find("Wayland"), std::string::npos) << refusal;
        }
    }
}

TEST(ScreensaverTarget, ADaemonWindowThatIsNoIdIsRefused) {
    HostOptions options;
    options.rootWindow = true;
    EXPECT_FALSE(screensaverTarget(options, "window"));
}

}  // namespace

}  // namespace linefigs
