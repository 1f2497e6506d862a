// The screensaver's kinds over whole runs, on the headless backend under the
// same chooser the screensaver puts before the window (a screensaver itself
// needs a display): a given kind runs on as its key at the menu would, and a
// random kind goes to the menu after each erase pass and picks again there.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/program.h"
#include "host/backend.h"
#include "host/launch/with_figure_skip.h"
#include "host/launch/with_kind_chooser.h"
#include "screen/screen.h"
#include "support/keyboard.h"

namespace linefigs {

namespace {

const std::string dataFile = std::string(LINEFIGS_SOURCE_DIR) + "/data/str4.DAT";

struct Picture {
    std::vector<std::uint8_t> pixels;
    ColourSelect colours;
    bool operator==(const Picture&) const = default;
};

// The screen at poll `polls` of a headless run with `keys`, its kind chosen
// as `choice` says (screensaver or not), shown from figure `figure` on (with
// the polls counted from there) as the program puts them together.
Picture screenAfter(std::uint64_t polls, std::vector<ScriptedKey> keys, KindChoice choice,
                    bool screensaver, std::uint32_t figure = 0) {
    HostOptions options;
    options.backend = BackendKind::Headless;
    options.startTime = TimeOfDay{12, 0, 37, 0};
    options.polls = polls;
    options.keys = std::move(keys);
    Screen screen(80);
    Keyboard keyboard;
    std::unique_ptr<Backend> shown = makeHeadlessBackend(options, screen, keyboard);
    if (figure > 0) shown = withFigureSkip(std::move(shown), keyboard, figure);
    const std::unique_ptr<Backend> backend =
        withKindChooser(std::move(shown), keyboard, choice, screensaver, /*seed=*/4711);
    const ProgramEnd end = runProgram(*backend, screen, keyboard, dataFile);
    EXPECT_EQ(end.kind, EndKind::Stopped) << end.report;
    const std::uint8_t* pixels = screen.pixels();
    return {std::vector<std::uint8_t>(pixels, pixels + screen.width() * Screen::height),
            screen.colourSelect()};
}

ScriptedKey key(std::uint64_t poll, std::uint8_t character) {
    return {poll, {character, 0}, false};
}

TEST(ScreensaverKinds, AGivenKindRunsOnAsItsKeyAtTheMenuWould) {
    const Picture saver = screenAfter(1300, {}, KindChoice::TriAng, true);
    EXPECT_EQ(saver, screenAfter(1300, {key(0, '3')}, KindChoice::Menu, false));
    EXPECT_NE(saver, screenAfter(1300, {key(0, '1')}, KindChoice::Menu, false));
}

TEST(ScreensaverKinds, ARandomKindGoesToTheMenuAfterEachErasePass) {
    // Poll 1122 is the last erase step of the first figure: Esc there leads to
    // the menu, where the next kind is chosen.
    const Picture saver = screenAfter(1300, {}, KindChoice::Random, true);
    int matches = 0;
    for (const std::uint8_t first : {'1', '2', '3'}) {
        for (const std::uint8_t second : {'1', '2', '3'}) {
            const Picture trip = screenAfter(
                1300, {key(0, first), key(1122, 27), key(1123, second)}, KindChoice::Menu, false);
            if (trip == saver) ++matches;
        }
    }
    EXPECT_GE(matches, 1);
}

// Random kinds go to the menu, unseen, after each erase pass: a figure is its
// 1122 drawing and pause polls and the menu's one.
TEST(ScreensaverKinds, AFigureBegunWithIsTheWatchedRunsFigure) {
    struct Case {
        std::uint32_t figure;
        std::uint64_t polls;  // into the figure
    };
    for (const Case c : {Case{2, 0}, Case{3, 500}, Case{4, 1121}}) {
        SCOPED_TRACE("figure " + std::to_string(c.figure) + ", poll " + std::to_string(c.polls));
        const std::uint64_t start = 1 + 1123 * (c.figure - 1);
        EXPECT_EQ(screenAfter(c.polls, {}, KindChoice::Random, true, c.figure),
                  screenAfter(start + c.polls, {}, KindChoice::Random, true));
    }
}

}  // namespace

}  // namespace linefigs
