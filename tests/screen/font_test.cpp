/*
 * Checks the glyph table through glyphOf alone, treating a glyph as a sequence of row bytes that
 * can be compared whole or counted bit by bit. The tests walk the codes from firstPrintable to
 * lastPrintable, both included, so the loops use int and cast at the call. Together they require a
 * blank space, printable glyphs that differ from one another, and one shared box for codes outside
 * the range.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <numeric>

#include "screen/font.h"

namespace linefigs {

namespace {

int setPixels(const Glyph& glyph) {
    return std::accumulate(glyph.begin(), glyph.end(), 0,
                           [](int sum, std::uint8_t bits) { return sum + std::popcount(bits); });
}

TEST(Font, EveryPrintableCharacterButSpaceShowsSomething) {
    EXPECT_EQ(setPixels(glyphOf(' ')), 0);
    for (int code = firstPrintable + 1; code <= lastPrintable; ++code) {
        EXPECT_GT(setPixels(glyphOf(static_cast<unsigned char>(code))), 0)
            << "'" << static_cast<char>(code) << "'";
    }
}

TEST(Font, GlyphsArePairwiseDistinct) {
    for (int a = firstPrintable; a <= lastPrintable; ++a) {
        for (int b = a + 1; b <= lastPrintable; ++b) {
            EXPECT_NE(glyphOf(static_cast<unsigned char>(a)),
                      glyphOf(static_cast<unsigned char>(b)))
                << "'" << static_cast<char>(a) << "' and '" << static_cast<char>(b) << "'";
        }
    }
}

TEST(Font, RightmostColumnStaysBlankSoNeighboursNeverTouch) {
    for (int code = firstPrintable; code <= lastPrintable; ++code) {
        for (const std::uint8_t bits : glyphOf(static_cast<unsigned char>(code))) {
            EXPECT_EQ(bits & 1u, 0u) << "'" << static_cast<char>(code) << "'";
        }
    }
}

TEST(Font, CharactersOutsideTheRangeShowAVisibleBox) {
    // The glyph of code 0 serves as the reference box, and 127 and 200 must give an equal one.
    const Glyph& box = glyphOf(0);
    EXPECT_GT(setPixels(box), 0);
    EXPECT_EQ(glyphOf(127), box);
    EXPECT_EQ(glyphOf(200), box);
    for (int code = firstPrintable; code <= lastPrintable; ++code) {
        EXPECT_NE(glyphOf(static_cast<unsigned char>(code)), box) << static_cast<char>(code);
    }
}

}  // namespace

}  // namespace linefigs
