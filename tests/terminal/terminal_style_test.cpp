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
    EXPECT_EQ(refusal.empty(), !refused) << refusal;
    if (refused) {
        EXPECT_NE(refusal.find(c.requested), std::string::npos) << refusal;
    }
}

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
const TerminalAbilities answeredSixels{true, true, true, true, false, false, false, false, true};
const TerminalAbilities answeredNothing{true, true, true, false, false, false, false, false, true};
const TerminalAbilities answeredKitty{true, true, true, false, true, false, false, false, true};

const StyleCase styleCases[] = {
    {"TrueColourSymbols", xterm, "auto", {PictureMode::symbols, ColourDepth::trueColour}},
    {"KittyImages", kitty, "auto", {PictureMode::kitty, ColourDepth::trueColour}},
    {"SixelsWith256Colours", foot, "auto", {PictureMode::sixels, ColourDepth::colours256}},
    {"KittyBeforeSixels", wezterm, "auto", {PictureMode::kitty, ColourDepth::trueColour}},
    {"Iterm2OnlyWhenAsked", iterm, "auto", {PictureMode::symbols, ColourDepth::trueColour}},
    {"Iterm2Asked", iterm, "iterm2", {PictureMode::iterm2, ColourDepth::trueColour}},
    {"SixteenColourConsole", console, "auto", {PictureMode::symbols, ColourDepth::colours16}},
    {"NoColours", bare, "auto", {PictureMode::symbols, ColourDepth::none}},
    {"SymbolsAskedOnKitty", kitty, "symbols", {PictureMode::symbols, ColourDepth::trueColour}},
    {"SixelsAskedWhereNotDetected",
     xterm,
     "sixels",
     {PictureMode::sixels, ColourDepth::trueColour}},
    {"KittyAskedOnConsole", console, "kitty", {PictureMode::kitty, ColourDepth::colours16}},
    {"SymbolsOverSsh", kittyOverSsh, "auto", {PictureMode::symbols, ColourDepth::trueColour}},
    {"SixelsOverSshOnlyWhenAsked",
     footOverSsh,
     "sixels",
     {PictureMode::sixels, ColourDepth::colours256}},
    {"NoSixelsOverSsh", footOverSsh, "auto", {PictureMode::symbols, ColourDepth::colours256}},
    {"SixelsAskedInsideTmux", tmux, "sixels", {PictureMode::symbols, ColourDepth::trueColour}},
    {"KittyAskedInsideTmux", tmux, "kitty", {PictureMode::symbols, ColourDepth::trueColour}},
    {"Iterm2AskedInsideTmux", tmux, "iterm2", {PictureMode::symbols, ColourDepth::trueColour}},
    {"SymbolsInsideTmux", tmux, "auto", {PictureMode::symbols, ColourDepth::trueColour}},
    {"AnsweredSixels", answeredSixels, "auto", {PictureMode::sixels, ColourDepth::trueColour}},
    {"AnsweredKitty", answeredKitty, "auto", {PictureMode::kitty, ColourDepth::trueColour}},
    {"SixelsAskedWhereTheAnswerLacksThem",
     answeredNothing,
     "sixels",
     {PictureMode::symbols, ColourDepth::trueColour}},
    {"KittyAskedWhereTheQueryWentUnanswered",
     answeredSixels,
     "kitty",
     {PictureMode::symbols, ColourDepth::trueColour}},
    {"Iterm2AskedIsTrustedOutsideMultiplexers",
     answeredNothing,
     "iterm2",
     {PictureMode::iterm2, ColourDepth::trueColour}},
};

INSTANTIATE_TEST_SUITE_P(Table, StyleChoice, testing::ValuesIn(styleCases),
                         [](const testing::TestParamInfo<StyleCase>& info) {
                             return std::string(info.param.name);
                         });

TEST(PictureModeNames, NamesTheModesAndNothingElse) {
    EXPECT_EQ(pictureModeNamed("symbols"), PictureMode::symbols);
    EXPECT_EQ(pictureModeNamed("sixels"), PictureMode::sixels);
    EXPECT_EQ(pictureModeNamed("kitty"), PictureMode::kitty);
    EXPECT_EQ(pictureModeNamed("iterm2"), PictureMode::iterm2);
    EXPECT_EQ(pictureModeNamed("auto"), std::nullopt);
    EXPECT_EQ(pictureModeNamed("Sixels"), std::nullopt);
    EXPECT_EQ(pictureModeNamed(""), std::nullopt);
}
}  // namespace

}  // namespace linefigs
