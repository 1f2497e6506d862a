#include "host/files/gif_filled_runs.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace linefigs {

namespace {
constexpr std::uint8_t transparent = 3;

// A row written as characters: a digit is a changed pixel of that index,
// a lower-case letter an unchanged pixel whose own colour is index
// 'a' = 0, 'b' = 1, 'c' = 2 (either way round of its choice when `ownFirst`),
// '.' an unchanged pixel whose colour the map lacks.
std::vector<PixelChoice> row(const std::string& text, bool ownFirst) {
    std::vector<PixelChoice> pixels;
    for (const char c : text) {
        if (c == '.') {
            pixels.push_back({transparent, transparent});
        } else if (c >= '0' && c <= '9') {
            const auto index = static_cast<std::uint8_t>(c - '0');
            pixels.push_back({index, index});
        } else {
            const auto own = static_cast<std::uint8_t>(c - 'a');
            pixels.push_back(ownFirst ? PixelChoice{own, transparent}
                                      : PixelChoice{transparent, own});
        }
    }
    return pixels;
}

// The indices chosen, transparent written as 't'.
std::string written(const std::vector<PixelChoice>& pixels) {
    std::string text;
    for (const PixelChoice& p : pixels) {
        if (p.either != p.orElse) return "a choice left at " + std::to_string(text.size());
        text += p.either == transparent ? 't' : static_cast<char>('0' + p.either);
    }
    return text;
}
}  // namespace

TEST(RunsFilledBetween, TakeTheirColourOnlyBetweenChangedPixelsOfIt) {
    const struct {
        const char* pixels;
        const char* expected;
    } cases[] = {
        {"1bbb1", "11111"},            // a line over pixels of its colour stays one run
        {"1bbb2", "1ttt2"},            // the colour ends on one side only
        {"2bbb1", "2ttt1"},            // ... or begins
        {"bbb1", "ttt1"},              // at the rectangle's start
        {"1bbb", "1ttt"},              // at its end
        {"1bbaa1", "1tttt1"},          // two colours: neither run lies between its own
        {"0aa1bb1aa0", "0tt1111tt0"},  // each run judged by its own neighbours
        {"1b.b1", "1ttt1"},            // a pixel the map lacks breaks the run
        {"1bb1bb1", "1111111"},        // runs on both sides of a changed pixel
        {"1111", "1111"},              // changed pixels stay as they are
        {"1..1", "1tt1"},              // colours the map lacks stay transparent
    };
    for (const auto& c : cases) {
        for (const bool ownFirst : {false, true}) {
            EXPECT_EQ(written(runsFilledBetween(row(c.pixels, ownFirst), transparent)), c.expected)
                << c.pixels << (ownFirst ? ", own colour first" : ", transparent first");
        }
    }
}

}  // namespace linefigs
