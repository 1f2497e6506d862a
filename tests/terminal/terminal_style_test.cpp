/*
 * Checks which way of drawing and which colour depth are chosen for a terminal with given
 * abilities and an optional wish. Each case goes through pictureModeNamed, which turns the word
 * into a mode or nothing, and then chooseStyle, which also writes a refusal when the wish is not
 * met. Picture mode and colour depth are settled apart: a terminal with 16 colours can still get
 * kitty images.
 */
#include "host/terminal/terminal_style.h"

#include <gtest/gtest.h>
#include <ostream>

namespace linefigs {

namespace {
struct StyleCase {
    const char* name;
    // trueColour, 256, 16, sixels, kitty, iterm2, remote, multiplexer, answered
    TerminalAbilities abilities;
    const char* requested;
    TerminalStyle style;
};
// ctest and gtest name a case by its name, not by its bytes.
void PrintTo(const StyleCase& c, std::ostream* os) {
    *os << c.name;
}

class StyleChoice : public testing::TestWithParam<StyleCase> {};

TEST_P(StyleChoice, TakesTheBestTheTerminalHas) {
    const StyleCase& c = GetParam();
    std::string refusal;
    EXPECT_EQ(chooseStyle(c.abilities, pictureModeNamed(c.requested), &refusal), c.style);
    // A mode asked for and not given is refused in words.
    const bool refused =
        pictureModeNamed(c.requested) && c.style.picture != pictureModeNamed(c.requested);
    // "auto" names no mode, so it is never refused, even where images are passed over, as over
    // ssh. "sixels" in tmux expects symbols, so there the refusal must be filled.
    EXPECT_EQ(refusal.empty(), !refused) << refusal;
    if (refused) {
        EXPECT_NE(refusal.find(c.requested), std::string::npos) << refusal;
    }
}

// Values follow the order given in StyleCase; members left out at the end keep their defaults.
const TerminalAbilities xterm{true, true, true, false, false, false};
const TerminalAbilities kitty{true, true, true, false, true, false};
const TerminalAbilities foot{false, true, true, true, false, false};
const TerminalAbilities wezterm{true, true, true, true, true, false};
const TerminalAbilities iterm{true, true, true, false, false, true};
const TerminalAbilities console{false, false, true, false, false, false};
const TerminalAbilities bare{};
const TerminalAbilities kittyOverSsh{true, true, true, false, true, false, true};
const TerminalAbilities footOverSsh{false, true, true, true, false, false, true};
// Inside tmux; then terminals that answered the device attributes query.
const TerminalAbilities tmux{true, true, true, false, false, false, false, true};
// The ninth value says that the terminal answered, which makes a false for sixels or kitty count
// as a real no.
const TerminalAbilities answeredSixels{true, true, true, true, false, false, false, false, true};
const TerminalAbilities answeredNothing{true, true, true, false, false, false, false, false, true};
const TerminalAbilities answeredKitty{true, true, true, false, true, false, false, false, true};

// With "auto" kitty comes before sixels and sixels before symbols; iterm2 is not picked unasked,
// and a remote terminal gets symbols. A mode asked for is given even where it was not detected,
// with two limits: inside a multiplexer every image mode is refused, and sixels and kitty are
// refused once the terminal has answered without them.
const StyleCase styleCases[] = {
    {"TrueColourSymbols", xterm, "auto", {PictureMode::Symbols, ColourDepth::TrueColour}},
    {"KittyImages", kitty, "auto", {PictureMode::Kitty, ColourDepth::TrueColour}},
    {"SixelsWith256Colours", foot, "auto", {PictureMode::Sixels, ColourDepth::Colours256}},
    {"KittyBeforeSixels", wezterm, "auto", {PictureMode::Kitty, ColourDepth::TrueColour}},
    {"Iterm2OnlyWhenAsked", iterm, "auto", {PictureMode::Symbols, ColourDepth::TrueColour}},
    {"Iterm2Asked", iterm, "iterm2", {PictureMode::Iterm2, ColourDepth::TrueColour}},
    {"SixteenColourConsole", console, "auto", {PictureMode::Symbols, ColourDepth::Colours16}},
    {"NoColours", bare, "auto", {PictureMode::Symbols, ColourDepth::None}},
    {"SymbolsAskedOnKitty", kitty, "symbols", {PictureMode::Symbols, ColourDepth::TrueColour}},
    {"SixelsAskedWhereNotDetected",
     xterm,
     "sixels",
     {PictureMode::Sixels, ColourDepth::TrueColour}},
    {"KittyAskedOnConsole", console, "kitty", {PictureMode::Kitty, ColourDepth::Colours16}},
    {"SymbolsOverSsh", kittyOverSsh, "auto", {PictureMode::Symbols, ColourDepth::TrueColour}},
    {"SixelsOverSshOnlyWhenAsked",
     footOverSsh,
     "sixels",
     {PictureMode::Sixels, ColourDepth::Colours256}},
    {"NoSixelsOverSsh", footOverSsh, "auto", {PictureMode::Symbols, ColourDepth::Colours256}},
    {"SixelsAskedInsideTmux", tmux, "sixels", {PictureMode::Symbols, ColourDepth::TrueColour}},
    {"KittyAskedInsideTmux", tmux, "kitty", {PictureMode::Symbols, ColourDepth::TrueColour}},
    {"Iterm2AskedInsideTmux", tmux, "iterm2", {PictureMode::Symbols, ColourDepth::TrueColour}},
    {"SymbolsInsideTmux", tmux, "auto", {PictureMode::Symbols, ColourDepth::TrueColour}},
    {"AnsweredSixels", answeredSixels, "auto", {PictureMode::Sixels, ColourDepth::TrueColour}},
    {"AnsweredKitty", answeredKitty, "auto", {PictureMode::Kitty, ColourDepth::TrueColour}},
    {"SixelsAskedWhereTheAnswerLacksThem",
     answeredNothing,
     "sixels",
     {PictureMode::Symbols, ColourDepth::TrueColour}},
    {"KittyAskedWhereTheQueryWentUnanswered",
     answeredSixels,
     "kitty",
     {PictureMode::Symbols, ColourDepth::TrueColour}},
    {"Iterm2AskedIsTrustedOutsideMultiplexers",
     answeredNothing,
     "iterm2",
     {PictureMode::Iterm2, ColourDepth::TrueColour}},
};

INSTANTIATE_TEST_SUITE_P(Table, StyleChoice, testing::ValuesIn(styleCases),
                         [](const testing::TestParamInfo<StyleCase>& info) {
                             // gtest accepts only letters, digits and underscores in these names,
                             // and no two alike in a table.
                             return std::string(info.param.name);
                         });

// Names are matched with their case. An unknown word gives the same result as "auto", so
// chooseStyle, which gets just that result, cannot tell a misspelt mode from no wish.
TEST(PictureModeNames, NamesTheModesAndNothingElse) {
    EXPECT_EQ(pictureModeNamed("symbols"), PictureMode::Symbols);
    EXPECT_EQ(pictureModeNamed("sixels"), PictureMode::Sixels);
    EXPECT_EQ(pictureModeNamed("kitty"), PictureMode::Kitty);
    EXPECT_EQ(pictureModeNamed("iterm2"), PictureMode::Iterm2);
    EXPECT_EQ(pictureModeNamed("auto"), std::nullopt);
    EXPECT_EQ(pictureModeNamed("Sixels"), std::nullopt);
    EXPECT_EQ(pictureModeNamed(""), std::nullopt);
}
}  // namespace

}  // namespace linefigs
