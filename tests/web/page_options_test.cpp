#include "host/web/page_options.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

namespace linefigs {

namespace {

TEST(PageOptions, ReadsTheCommandLinesNames) {
    const PageOptionsResult r = parsePageQuery(
        "?speed=2.5&square-pixels&start-time=12:00:37&polls=362&key=400:esc&key=0%3A1"
        "&key=0:space&scale=1&data=my%20curve.DAT&kind=2&figure=3");
    ASSERT_TRUE(r.options) << r.error;
    const PageOptions& o = *r.options;
    EXPECT_DOUBLE_EQ(o.host.speed, 2.5);
    EXPECT_TRUE(o.host.squarePixels);
    ASSERT_TRUE(o.host.startTime);
    EXPECT_EQ(timeString(*o.host.startTime), "12:00:37");
    EXPECT_EQ(o.host.polls, 362u);
    // In poll order; keys for one poll in the order given.
    ASSERT_EQ(o.host.keys.size(), 3u);
    EXPECT_EQ(o.host.keys[0].poll, 0u);
    EXPECT_EQ(o.host.keys[0].key.character, '1');
    EXPECT_EQ(o.host.keys[1].key.character, ' ');
    EXPECT_EQ(o.host.keys[2].poll, 400u);
    EXPECT_EQ(o.host.keys[2].key.character, 27);
    EXPECT_TRUE(o.oneToOne);
    EXPECT_EQ(o.dataUrl, "my curve.DAT");
    EXPECT_EQ(o.host.kind, KindChoice::Angle);
    EXPECT_EQ(o.host.figure, 3u);
}

TEST(PageOptions, DefaultsAndOtherParameters) {
    for (const char* query : {"", "?", "?utm_source=mail&&x", "?square-pixels=0"}) {
        const PageOptionsResult r = parsePageQuery(query);
        ASSERT_TRUE(r.options) << query << ": " << r.error;
        EXPECT_DOUBLE_EQ(r.options->host.speed, 1.0) << query;
        EXPECT_FALSE(r.options->host.squarePixels) << query;
        EXPECT_FALSE(r.options->host.startTime) << query;
        EXPECT_FALSE(r.options->host.polls) << query;
        EXPECT_TRUE(r.options->host.keys.empty()) << query;
        EXPECT_FALSE(r.options->oneToOne) << query;
        EXPECT_TRUE(r.options->dataUrl.empty()) << query;
    }
    const PageOptionsResult max = parsePageQuery("speed=max");
    ASSERT_TRUE(max.options);
    EXPECT_DOUBLE_EQ(max.options->host.speed, 0.0);
    // The present rate: every display frame unless the address says otherwise.
    EXPECT_FALSE(parsePageQuery("").options->host.presentRate);
    for (const auto& [query, rate] :
         {std::pair{"present-rate=display", 0.0}, std::pair{"present-rate=1", 1.0},
          std::pair{"present-rate=240", 240.0}}) {
        const PageOptionsResult r = parsePageQuery(query);
        ASSERT_TRUE(r.options) << query << ": " << r.error;
        EXPECT_EQ(r.options->host.presentRate, rate) << query;
    }
}

TEST(PageOptions, BadValuesAreNamedInPlainWords) {
    struct Case {
        const char* query;
        const char* named;
    };
    const Case cases[] = {
        {"speed=fast", "speed=fast"},
        {"speed=30", "speed=30"},
        {"speed=-1", "speed=-1"},
        {"speed=0x2", "speed=0x2"},
        {"present-rate=0", "present-rate=0"},
        {"present-rate=241", "present-rate=241"},
        {"present-rate=2.5", "present-rate=2.5"},
        {"present-rate=often", "present-rate=often"},
        {"square-pixels=maybe", "square-pixels=maybe"},
        {"start-time=25:00:00", "start-time=25:00:00"},
        {"start-time=noon", "start-time=noon"},
        {"polls=-3", "polls=-3"},
        {"polls=", "polls="},
        {"key=esc", "key=esc"},
        {"key=3:nokey", "key=3:nokey"},
        {"scale=2", "scale=2"},
        {"data=", "data="},
        {"kind=4", "kind=4"},
        {"kind=3&figure=0", "figure=0"},
        // A figure is counted in a run of one kind.
        {"figure=2", "figure=2"},
    };
    for (const Case& c : cases) {
        const PageOptionsResult r = parsePageQuery(c.query);
        EXPECT_FALSE(r.options) << c.query;
        EXPECT_NE(r.error.find(c.named), std::string::npos) << c.query << ": " << r.error;
    }
}

}  // namespace

}  // namespace linefigs
