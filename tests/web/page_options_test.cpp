/*
 * Parses address queries and checks which options come out, what is refused and in which words.
 * parsePageQuery() gives either options or an error text, so the options must be checked before
 * they are read. A parameter of unknown name is passed over, but a bad value of a known one, or a
 * control character in either, refuses the whole query. The last test leaves the parser for the
 * file names made from an address and from a user's own file.
 */
#include "host/web/page_options.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <utility>

namespace linefigs {

namespace {

TEST(PageOptions, ReadsTheCommandLinesNames) {
    // Mixes the forms a query may take: a bare name for a switch, %3A for a colon, %20 for a
    // space, and keys out of poll order.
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
    // key=400:esc is first in the query but last here, while the two keys for poll 0 stay as
    // given, so the sort has to keep the order of equals.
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
    // A lone question mark, unknown names, an empty piece between two & and a switch set to 0 all
    // leave the defaults as they are.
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
    // The leading question mark may be left out. max reads as 0, the speed without pacing.
    const PageOptionsResult max = parsePageQuery("speed=max");
    ASSERT_TRUE(max.options);
    EXPECT_DOUBLE_EQ(max.options->host.speed, 0.0);
    // The present rate: every display frame unless the address says otherwise.
    EXPECT_FALSE(parsePageQuery("").options->host.presentRate);
    // display reads as 0, yet 0 itself is refused in the table of bad values, as is 241: written
    // as numbers, the rates run from 1 to 240.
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
    // strtod would take 0x2 as 2, so reading a speed needs a stricter check. In kind=3&figure=0
    // the kind is good and the message has to name the figure; figure=2 is refused only because no
    // kind stands beside it.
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

// A control character would make the page show one thing and use another (a
// NUL ends the name the program is handed, and cuts its message short).
TEST(PageOptions, ControlCharactersAreRefusedAsTheAddressWritesThem) {
    struct Case {
        // A view with its length, since one query holds a raw NUL: read as a C string it would end
        // after the x.
        std::string_view query;
        std::string_view shown;  // the parameter as the message gives it
        std::string_view byte;
    };
    const Case cases[] = {
        {"data=good.dat%00.evil", "data=good.dat%00.evil", "%00"},
        {"speed=2&kind=1%00zzz", "kind=1%00zzz", "%00"},
        {"start-time=12:00:00%0A", "start-time=12:00:00%0A", "%0A"},
        {"data=a%7Fb.dat", "data=a%7Fb.dat", "%7F"},
        {"da%09ta=x.dat", "da%09ta=x.dat", "%09"},
        // A parameter of another name is no better for it: it is shown too.
        {"utm%1B[31m=1", "utm%1B[31m=1", "%1B"},
        // Raw bytes, as a hand-made address may hold them, are shown escaped.
        {std::string_view("data=x\0y", 8), "data=x%00y", "%00"},
    };
    for (const Case& c : cases) {
        const PageOptionsResult r = parsePageQuery(c.query);
        EXPECT_FALSE(r.options) << c.shown;
        // The comma marks the end of the parameter, so a message that stops at good.dat fails.
        // With "gives " right before it, the good speed=2 cannot be quoted along with the kind.
        EXPECT_NE(r.error.find("gives " + std::string(c.shown) + ","), std::string::npos)
            << c.shown << ": " << r.error;
        EXPECT_NE(r.error.find("control character (here " + std::string(c.byte) + ")"),
                  std::string::npos)
            << c.shown << ": " << r.error;
        // find() on a std::string looks past a NUL, so a raw one is seen wherever it stands.
        EXPECT_EQ(r.error.find('\0'), std::string::npos) << c.shown;
    }
    // Text beyond ASCII is no control character.
    const PageOptionsResult r = parsePageQuery("data=c%C3%BArve.dat");
    ASSERT_TRUE(r.options) << r.error;
    // C3 and BA are negative in a signed char, so a check that compares a plain char with 0x20
    // would refuse this name.
    EXPECT_EQ(r.options->dataUrl, "c\xC3\xBArve.dat");
}

TEST(PageOptions, TheNameAFileIsKnownBy) {
    const std::pair<const char*, const char*> urls[] = {
        {"heart.dat", "heart.dat"},
        {"files/heart.dat", "heart.dat"},
        {"https://example.org/data/heart.dat?v=2#top", "heart.dat"},
        {"my%20curve.DAT", "my%20curve.DAT"},
        {"https://example.org/", "str4.DAT"},
        {"files/..", "str4.DAT"},
        {"?x=1", "str4.DAT"},
    };
    // The last part of the path counts, without query or fragment, and %20 stays as written,
    // though data= is decoded by the parser. Where no name is left, as after a closing slash or
    // for "..", str4.DAT stands in.
    for (const auto& [url, name] : urls)
        EXPECT_EQ(fileNameOfUrl(url), name) << url;
    EXPECT_EQ(userFileName("heart.dat"), "heart.dat");
    // A user's file name is no address, so the question mark stays; a slash turns into _, which
    // leaves no folder in the name.
    EXPECT_EQ(userFileName("what?.dat"), "what?.dat");
    EXPECT_EQ(userFileName("a/b"), "a_b");
    EXPECT_EQ(userFileName(""), "str4.DAT");
}

}  // namespace

}  // namespace linefigs
