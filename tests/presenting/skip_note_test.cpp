/*
 * Checks the note shown during a long skip: update takes the target figure and the figure reached,
 * and its result tells whether the picture changed. The tests read the text back from the screen
 * through row.
 */
#include "host/presenting/skip_note.h"

#include <gtest/gtest.h>

#include <string>

namespace linefigs {

namespace {

std::string row(const Screen& screen, int r) {
    std::string text;
    for (int column = 1; column <= 40; ++column) {
        const unsigned char code = screen.printedCode(r, column);
        text += code == 0 ? ' ' : static_cast<char>(code);
    }
    // On a blank row the search gives npos, and npos + 1 wraps to 0, so the result is empty.
    return text.substr(0, text.find_last_not_of(' ') + 1);
}

TEST(SkipNote, SaysHowFarTheSkipHasComeAndWhatEscDoesWhereKeysCount) {
    SkipNote note(true);
    EXPECT_TRUE(note.update({100000, 41230}));
    EXPECT_EQ(note.screen().mode(), ScreenMode::FourColour);
    EXPECT_EQ(row(note.screen(), 11), "       Skipping to figure 100000");
    EXPECT_EQ(row(note.screen(), 13), "               41 % done");
    EXPECT_EQ(row(note.screen(), 16), "            ESC for the menu");
    EXPECT_EQ(note.words(), "Skipping to figure 100000, 41 % done");

    SkipNote keyless(false);
    // 3 / 7 is 42.86 %, so 42 shows that the percentage is cut, not rounded.
    keyless.update({7, 3});
    EXPECT_EQ(row(keyless.screen(), 13), "               42 % done");
    EXPECT_EQ(row(keyless.screen(), 16), "") << "a screensaver takes no keys";
}

TEST(SkipNote, ChangesOnlyWithAWholePercent) {
    // Each change is a picture to present: a hundred at most, however long the skip.
    SkipNote note(true);
    // The first update counts as a change even at 0 %.
    ASSERT_TRUE(note.update({100000, 0}));
    const std::uint64_t revision = note.screen().revision();
    // 999 of 100000 is still 0 %; 1000 makes 1 %.
    EXPECT_FALSE(note.update({100000, 999}));
    EXPECT_EQ(note.screen().revision(), revision);
    EXPECT_TRUE(note.update({100000, 1000}));
    EXPECT_NE(note.screen().revision(), revision);
}

}  // namespace

}  // namespace linefigs
