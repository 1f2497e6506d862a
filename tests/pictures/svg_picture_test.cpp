/*
 * Checks the SVG writer by reading its output back and drawing it again. A StrokeRecorder follows
 * a Screen while the program or a test draws on it, svgPicture() turns both into text, and
 * redraw() replays the paths of that text with the screen's line rule. The outcome must equal the
 * screen's own rendering pixel for pixel. The recorder has to be attached before the drawing
 * starts. Further tests cover strokes dropped after an erase pass, text and scrolling, the
 * displayed size, and the title and metadata.
 */
#include "host/pictures/svg_picture.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "app/program.h"
#include "host/figures/figure_identity.h"
#include "host/pictures/stroke_recorder.h"
#include "screen/line_stepping.h"
#include "screen/picture.h"
#include "screen/screen.h"
#include "tests/app/app_test_support.h"

namespace linefigs {

namespace {

using namespace apptest;

std::vector<std::uint32_t> shown(const Screen& screen) {
    std::vector<std::uint32_t> rgb(static_cast<std::size_t>(screen.width()) * Screen::height);
    renderRgb(screen, rgb);
    return rgb;
}

// Expects hex digits without the "#"; the patterns in redraw() capture just the six digits.
std::uint32_t parseColour(const std::string& hex) {
    return static_cast<std::uint32_t>(std::stoul(hex, nullptr, 16));
}

// An SVG of this program read back: its background and its paths, each
// segment drawn in document order with the screen's own line rule.
struct Redrawn {
    std::vector<std::uint32_t> picture;
    int paths = 0;
    int erasePaths = 0;
    std::vector<std::uint32_t> strokeColours;  // of every path, in order
    std::string problem;                       // what could not be read
};

// Gives up at the first thing it cannot read, with the reason in problem and the picture left
// empty, so callers look at problem before trusting a mismatch of pixels.
Redrawn redraw(const std::string& svg, int width) {
    Redrawn result;
    const std::regex background(R"re(<rect width="(\d+)" height="200" fill="#([0-9a-f]{6})"/>)re");
    std::smatch match;
    if (!std::regex_search(svg, match, background)) {
        result.problem = "no background rectangle";
        return result;
    }
    // Colours by first appearance: the line rule sets slots, shown at the end.
    std::vector<std::uint32_t> slots = {parseColour(match[2])};
    // Starts with slot 0 everywhere, which is the background's colour.
    std::vector<std::uint8_t> canvas(static_cast<std::size_t>(width) * Screen::height, 0);

    const std::regex path(R"re(<path( class="([a-z]+)")? stroke="#([0-9a-f]{6})" d="([^"]*)"/>)re");
    const std::regex segment(R"re(([ML])(\d+) (\d+))re");
    for (auto p = std::sregex_iterator(svg.begin(), svg.end(), path); p != std::sregex_iterator();
         ++p) {
        ++result.paths;
        // The class is optional in the pattern; a path without one gives an empty group here.
        if ((*p)[2] == svgEraseClass) ++result.erasePaths;
        const std::uint32_t colour = parseColour((*p)[3]);
        result.strokeColours.push_back(colour);
        std::size_t slot = 0;
        // Reuses the slot of a colour seen before. An erasing path in the background's colour
        // therefore finds slot 0 and puts the canvas back to plain, while a new colour takes the
        // next free slot.
        while (slot < slots.size() && slots[slot] != colour)
            ++slot;
        if (slot == slots.size()) slots.push_back(colour);
        // Kept as a named string because the segment iterator below points into it for the whole
        // loop.
        const std::string d = (*p)[4];
        Point current{};
        bool started = false;
        std::size_t consumed = 0;
        for (auto s = std::sregex_iterator(d.begin(), d.end(), segment);
             s != std::sregex_iterator(); ++s) {
            // Segments must follow one another without a gap. In "M10 20L30 40" the first match
            // covers characters 0 to 5 and the second has to begin at 6; anything in between would
            // otherwise be skipped by the search unnoticed.
            if (static_cast<std::size_t>(s->position()) != consumed) {
                result.problem = "unread path data in " + d;
                return result;
            }
            consumed += static_cast<std::size_t>(s->length());
            const Point to{static_cast<std::int16_t>(std::stoi((*s)[2])),
                           static_cast<std::int16_t>(std::stoi((*s)[3]))};
            // The pattern admits no minus sign, so only the upper bounds need a test before the
            // line is drawn into the canvas.
            if (to.x >= width || to.y >= Screen::height) {
                result.problem = "a point off the screen in " + d;
                return result;
            }
            // M only moves the current point and L draws from it, so a lone pixel shows only if it
            // is written as a line.
            if ((*s)[1] == "L") {
                if (!started) {
                    result.problem = "a line without a start in " + d;
                    return result;
                }
                stepLine(canvas.data(), width, current, to, static_cast<std::uint8_t>(slot));
            }
            current = to;
            started = true;
        }
        // Catches text after the last segment, which the gap test inside the loop never reaches.
        if (consumed != d.size()) {
            result.problem = "unread path data in " + d;
            return result;
        }
    }
    for (const std::uint8_t slot : canvas)
        result.picture.push_back(slots[slot]);
    return result;
}

// A run of the program on the bundled coordinate file with a recorder on its screen.
struct RecordedRun {
    explicit RecordedRun(int startSecond) : run(TimeOfDay{12, 0, startSecond, 0}) {
        // Opened as binary, and written on from memory, so that the program gets the file's bytes
        // unchanged.
        std::ifstream data(std::filesystem::path(LINEFIGS_SOURCE_DIR) / "data" / "str4.DAT",
                           std::ios::binary);
        std::ostringstream text;
        text << data.rdbuf();
        files.write("str4.DAT", text.str());
    }
    Screen& screen() { return *run.screen; }

    // The order of these members matters: the recorder is built on the run's screen, so it must
    // come after the run, and it is destroyed before it.
    ScratchDirectory files;
    ProgramRun run;
    StrokeRecorder recorder{*run.screen};
};

// Each key is paired with the number of the poll that receives it; stopAt counts the same polls
// from the start of the run.
struct Scenario {
    const char* name;
    int startSecond;
    std::vector<std::pair<std::uint64_t, Key>> keys;
    std::uint64_t stopAt;
    bool erasing;  // background strokes show
};

// Poll 0 is the menu's; a figure's draw pass is the next 361 polls, then a
// pause of 400, the erase pass of 361 and a closing pause of 400.
constexpr std::uint64_t drawn = 1 + 361;
// 362 + 400 + 180 = 942, about half-way through the 361 polls of the erase pass, when part of the
// figure is gone and part still stands.
constexpr std::uint64_t midErase = drawn + 400 + 180;
// 1522 polls for a whole figure, without the menu's poll. Added to drawn, it gives 1884, the end
// of the second figure's draw pass.
constexpr std::uint64_t figure = 361 + 400 + 361 + 400;

// After a menu trip the counting starts again at the poll that picks the new kind: 501 + 361 + 500
// passes the draw pass and the pause of 400 and stops some 100 polls into the erase pass.
const Scenario scenarios[] = {
    {"LineDrawn", 37, {{0, ch('1')}}, drawn, false},
    {"AngleDrawn", 37, {{0, ch('2')}}, drawn, false},
    {"TriAngDrawn", 37, {{0, ch('3')}}, drawn, false},
    {"LineMidErase", 5, {{0, ch('1')}}, midErase, true},
    {"AngleMidErase", 5, {{0, ch('2')}}, midErase, true},
    {"TriAngMidErase", 5, {{0, ch('3')}}, midErase, true},
    // The second TriAng figure starts on the screen the first one's erase left plain.
    {"SecondTriAngDrawn", 59, {{0, ch('3')}}, figure + drawn, false},
    {"SecondAngleMidErase", 59, {{0, ch('2')}}, figure + midErase, true},
    // Esc half-way through a figure, the menu, and another kind.
    {"AfterAMenuTrip", 12, {{0, ch('3')}, {200, escKey}, {201, ch('1')}}, 201 + 300, false},
    {"MenuTripMidErase", 12, {{0, ch('2')}, {500, escKey}, {501, ch('3')}}, 501 + 361 + 500, true},
};

// GoogleTest finds this by the argument's namespace; without it the parameter would be printed as
// raw bytes, pointers included.
void PrintTo(const Scenario& scenario, std::ostream* os) {
    *os << scenario.name;
}

class SvgRedrawn : public ::testing::TestWithParam<Scenario> {};

TEST_P(SvgRedrawn, TheStrokesInOrderByTheLineRuleGiveTheScreenPixelForPixel) {
    const Scenario& scenario = GetParam();
    RecordedRun run(scenario.startSecond);
    // Keys and the stopping poll are set before go(), which runs the program through to its end.
    for (const auto& [poll, key] : scenario.keys)
        run.run.platform.key(poll, key);
    run.run.platform.stopAt = scenario.stopAt;
    ASSERT_EQ(run.run.go().kind, EndKind::Stopped);
    // Two plain pictures would match whatever the strokes were, so the screen must show something
    // first.
    ASSERT_GT(pixelsNotZero(run.screen()), 0);

    const std::string svg = svgPicture(run.screen(), run.recorder, 0);
    const Redrawn redrawn = redraw(svg, run.screen().width());
    ASSERT_TRUE(redrawn.problem.empty()) << redrawn.problem;
    // Compared inside EXPECT_TRUE, which leaves the pixel values out of a failure's message.
    EXPECT_TRUE(redrawn.picture == shown(run.screen()));
    // Every path in a colour the screen shows, erased ones in the background's.
    const std::array<std::uint32_t, 4> colours = colourNumberRgb(run.screen());
    for (const std::uint32_t colour : redrawn.strokeColours) {
        EXPECT_NE(std::find(colours.begin(), colours.end(), colour), colours.end());
    }
    // Erase paths may appear only while an erase pass is under way; a figure drawn after a
    // finished erase must carry none over.
    if (scenario.erasing) {
        EXPECT_GT(redrawn.erasePaths, 0);
    } else {
        EXPECT_EQ(redrawn.erasePaths, 0);
    }
    EXPECT_LT(svg.size(), 100'000u);
}

// The names become part of the test names, so they must be unique and made of letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(FiguresOfEveryKind, SvgRedrawn, ::testing::ValuesIn(scenarios),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SvgPicture, AnErasePassLeavesThePlainScreenAndTheNextFigureStartsAfresh) {
    for (const char kind : {'1', '2', '3'}) {
        RecordedRun run(37);
        run.run.platform.key(0, ch(kind));
        std::size_t strokesAtFirstEnd = 0;
        bool plainAfterErase = false;
        // Looks at the screen and the recorder while the run is going on: at poll 362, when the
        // first draw pass has ended, and at poll 1133, ten polls into the closing pause.
        run.run.platform.observer = [&](std::uint64_t poll, PollPurpose) {
            if (poll == drawn) strokesAtFirstEnd = run.recorder.strokes().size();
            // The closing pause of the first figure.
            if (poll == 1 + 361 + 400 + 361 + 10)
                plainAfterErase = pixelsNotZero(run.screen()) == 0;
        };
        run.run.platform.stopAt = figure + drawn;
        ASSERT_EQ(run.run.go().kind, EndKind::Stopped);
        EXPECT_TRUE(plainAfterErase) << "kind " << kind;
        // The second figure's strokes alone: no more than a figure has.
        EXPECT_GT(strokesAtFirstEnd, 300u);
        // Had the first figure's draw and erase strokes been kept, the second's would come on top
        // of both and pass this bound.
        EXPECT_LE(run.recorder.strokes().size(), 2 * strokesAtFirstEnd) << "kind " << kind;
        // No pixels had to be kept apart from the strokes, as these alone make up the picture.
        EXPECT_TRUE(run.recorder.base().empty());
        const Redrawn redrawn = redraw(svgPicture(run.screen(), run.recorder, 0), 320);
        EXPECT_EQ(redrawn.erasePaths, 0) << "kind " << kind;
        EXPECT_TRUE(redrawn.picture == shown(run.screen())) << "kind " << kind;
    }
}

TEST(SvgPicture, TextAndLinesOverItAreWrittenAsThePixelsTheyLeft) {
    Screen screen(40);
    screen.setMode(1, 0);
    // Attached after the mode is set and before the first stroke, so everything drawn below passes
    // by it.
    StrokeRecorder recorder(screen);
    screen.setColours(9);
    screen.plot(0, 0);
    screen.lineTo(319, 199, 1);
    screen.locate(12, 6);
    screen.printLine("Line(1)..Angle(2)..TriAng(3)");  // over the line, cell by cell
    screen.lineTo(0, 199, 2);
    screen.lineTo(0, 199, 2);  // the same again: written once
    // Scrolling moves pixels that earlier strokes had placed, so those strokes no longer tell
    // where the pixels are; the recorder must hold the picture itself as its base.
    for (int row = 0; row < 30; ++row)
        screen.printLine("scrolls");  // moves every row up
    // A stroke after the scrolling, which has to be drawn over the base and not be lost in it.
    screen.plot(5, 5, 3);
    const std::string svg = svgPicture(screen, recorder, 0);
    const Redrawn redrawn = redraw(svg, 320);
    ASSERT_TRUE(redrawn.problem.empty()) << redrawn.problem;
    EXPECT_TRUE(redrawn.picture == shown(screen));
    // Shows that the pixels were really taken into the base. They too are written as paths, since
    // redraw() reads nothing else beyond the background.
    EXPECT_FALSE(recorder.base().empty());
}

TEST(SvgPicture, IsShownAtFourToThreeWithCrispEdges) {
    Screen screen(40);
    screen.setMode(1, 0);
    StrokeRecorder recorder(screen);
    screen.plot(10, 10);
    screen.lineTo(20, 30, 2);
    // The 320 x 200 picture is shown as if 320 x 240, so factor 4 gives 1280 x 960. Scale 0 gives
    // 960 x 720, the size of factor 3.
    for (const auto& [scale, size] : {std::pair{0, std::string(R"(width="960" height="720")")},
                                      std::pair{4, std::string(R"(width="1280" height="960")")}}) {
        const std::string svg = svgPicture(screen, recorder, scale);
        EXPECT_NE(svg.find(size), std::string::npos) << svg;
        // Without "none" a viewer would keep the 320 to 200 shape of the view box inside the 4:3
        // area; with it the 200 rows stretch over 720, or 3.6 each.
        EXPECT_NE(svg.find(R"(viewBox="0 0 320 200" preserveAspectRatio="none")"),
                  std::string::npos);
        EXPECT_NE(svg.find(R"(shape-rendering="crispEdges")"), std::string::npos);
    }
    EXPECT_TRUE(svgPicture(Screen(40), recorder, 0).empty());  // the text mode has no picture
}

TEST(SvgPicture, SaysWhatItShowsBeforeThePictureAndTheStrokesStayTheSame) {
    Screen screen(40);
    screen.setMode(1, 0);
    StrokeRecorder recorder(screen);
    screen.plot(10, 10);
    screen.lineTo(200, 130, 2);
    // The file name holds an ampersand, both angle brackets and quotes, the characters that would
    // break an attribute if written as they are.
    const FigureIdentity figure{
        {12, 0, 37, 0}, FigureKind::Angle, 7, 360, {"a&b <\"x\">.dat", "ff"}};
    const PictureText text = pictureText(figure, "--svg", "out.svg", "linefigs 9.9");
    const std::string described = svgPicture(screen, recorder, 0, &text);
    // Same screen and same recorder, so the text passed above is the one difference between the
    // two pictures.
    const std::string plain = svgPicture(screen, recorder, 0);

    // Title first, as readers of the picture take the first child's title.
    const std::size_t svgStart = described.find("<svg ");
    const std::size_t title = described.find("<title>linefigs: Angle figure 7</title>");
    ASSERT_NE(title, std::string::npos) << described;
    // Finds the end of the svg tag and then the next opening bracket, which must be the title's:
    // no other element may come between them.
    EXPECT_EQ(described.find('<', described.find('>', svgStart) + 1), title);
    // Every character a name may hold is escaped.
    EXPECT_NE(described.find(R"(data="a&amp;b &lt;&quot;x&quot;&gt;.dat" data-sha256="ff")"),
              std::string::npos)
        << described;
    EXPECT_NE(described.find(R"(<figure xmlns="urn:x-linefigs:figure" software="linefigs 9.9" )"
                             R"(start-time="12:00:37" kind="2" kind-name="Angle" figure="7" )"
                             R"(polls-in="360")"),
              std::string::npos)
        << described;
    EXPECT_NE(described.find("<desc>Angle figure 7 of the run started at 12:00:37, drawn"),
              std::string::npos);
    // The rest is the plain picture, byte for byte.
    const std::size_t textEnd = described.find("</metadata>\n") + 12;
    // Cuts out one stretch, from the title to the newline after the metadata; 12 is the length of
    // "</metadata>" and that newline. The title, description and metadata must therefore stand
    // together, or the remainder would differ from the plain picture.
    EXPECT_EQ(described.substr(0, title) + described.substr(textEnd), plain);
}

}  // namespace

}  // namespace linefigs
