/*
 * Records scripted screen changes into GIF files, decodes the files again, and compares the
 * composited canvases, delays and stored rectangles with pictures rendered straight from the same
 * screens. The fixture gives a test its own temporary folder, and helpers build the list of frames
 * a viewer should see beside the recording itself. A file is decoded only after its recorder has
 * been finished or destroyed, which is why recorders sit in inner blocks. The screen carries over
 * from step to step, so a picture depends on the changes before it. The cases cover merged and
 * overlong delays, text mode, scaling, colour maps, comments, search effort and the ways a
 * recording can end.
 */
#include "host/files/gif_recorder.h"

#include <gtest/gtest.h>

#include <unistd.h>
#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "host/pictures/output_picture.h"
#include "screen/picture.h"
#include "screen/screen.h"
#include "tests/common/gif_decoding.h"

namespace linefigs {

namespace {
namespace fs = std::filesystem;

// The buffer is given its full size before rendering, one value a pixel. The width follows the
// screen's present mode, so the result has 320 x 200 values in the four-colour mode and 640 x 200
// in the wide one.
std::vector<std::uint32_t> shownPicture(const Screen& screen) {
    std::vector<std::uint32_t> rgb(static_cast<std::size_t>(screen.width()) * Screen::height);
    renderRgb(screen, rgb);
    return rgb;
}

// A test's files live in a folder of its own, made before the test body runs and removed with its
// contents afterwards, also when an assertion has ended the body early.
class GifRecorderTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The process id and the test's name together keep test processes that run side by side
        // out of each other's files.
        dir_ = fs::temp_directory_path() /
               ("linefigs-gif-" + std::to_string(getpid()) + "-" +
                std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        // An earlier run that was cut short may have left a folder of this name, if the process id
        // came round again, so it is emptied first.
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }
    // Calls without a name share out.gif, so a second recording in the same test replaces the
    // first and must come after the first has been decoded.
    std::string path(const char* name = "out.gif") const { return (dir_ / name).string(); }

    fs::path dir_;
};

// One step of a recording: change the screen, then add it for `delay`.
struct Step {
    // Works on the screen as the previous step left it, pen position and colours included, so
    // steps cannot be reordered freely.
    std::function<void(Screen&)> change;
    int delay;
};

// One frame as a viewer should meet it: the whole canvas after compositing, not the stored
// rectangle, and the time it stays, in the hundredths of a second that GIF counts in.
struct Expected {
    std::vector<std::uint32_t> picture;
    int delay;
};

// Records the steps; what a viewer should see: one frame per run of equal
// pictures, shown for the run's summed delays.
std::vector<Expected> record(const std::string& file, Screen& screen,
                             const std::vector<Step>& steps) {
    std::vector<Expected> expected;
    GifRecorder recorder(file);
    for (const Step& step : steps) {
        step.change(screen);
        recorder.addFrame(screen, step.delay);
        // The same lower limit the recorder is expected to apply: a step of delay 0 still adds 1
        // to the total.
        const int delay = std::max(step.delay, 1);
        // A text screen gives no picture of its own. Its time goes to the picture before it, and
        // is dropped when there is none yet.
        if (screen.mode() == ScreenMode::Text) {
            if (!expected.empty()) expected.back().delay += delay;
            continue;
        }
        std::vector<std::uint32_t> picture = shownPicture(screen);
        // Only the latest picture is compared, so one that comes back after a different one counts
        // as a new frame.
        if (!expected.empty() && expected.back().picture == picture) {
            expected.back().delay += delay;
        } else {
            expected.push_back({std::move(picture), delay});
        }
    }
    // Completes the file, so that the caller can decode it as soon as this returns.
    recorder.finish();
    return expected;
}

// The size check comes before the loop because the loop indexes both lists by the expected count.
// A fatal failure here leaves only this helper, not the calling test. Canvases are compared inside
// EXPECT_TRUE so that a mismatch reports the frame's number instead of pixel values.
void expectPlaysBack(const DecodedGif& gif, const std::vector<Expected>& expected) {
    ASSERT_TRUE(gif.valid) << gif.error;
    ASSERT_EQ(gif.frames.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(gif.frames[i].delay, expected[i].delay) << "frame " << i;
        EXPECT_TRUE(gif.frames[i].canvas == expected[i].picture) << "frame " << i;
    }
}

// Runs one long script in which every kind of change occurs: text, a new palette, lines, erasing,
// clearing, and steps that change nothing.
TEST_F(GifRecorderTest, FramesCompositeToEveryDistinctScreenWithTheirDelays) {
    Screen screen(40);
    const std::vector<Step> steps = {
        {[](Screen& s) { s.setMode(1, 0); }, 3},
        {[](Screen& s) {
             s.locate(12, 12);
             s.printLine("LOADING DATA ....");
         },
         5},
        {[](Screen&) {}, 7},  // unchanged: lengthens the loading screen
        {[](Screen& s) {
             s.setColours(9);
             s.clear();
             s.locate(12, 6);
             s.printLine("Line(1)..Angle(2)..TriAng(3)");
         },
         2},
        {[](Screen& s) {
             s.setColours(17, 1);
             s.clear();
             s.plot(10, 20, 1);
             s.lineTo(300, 190, 2);
         },
         2},
        {[](Screen& s) { s.lineTo(0, 0, 3); }, 2},
        {[](Screen& s) { s.setColours(20, 2); }, 4},    // recolours everything at once
        {[](Screen& s) { s.lineTo(300, 190, 0); }, 1},  // erasing in colour 0
        {[](Screen&) {}, 0},                            // too short: counts as 1
        {[](Screen& s) { s.clear(); }, 9},
    };
    const std::vector<Expected> expected = record(path(), screen, steps);
    ASSERT_EQ(expected.size(), 8u);
    const DecodedGif gif = decodeGif(path());
    EXPECT_EQ(gif.width, 320);
    EXPECT_EQ(gif.height, 200);
    expectPlaysBack(gif, expected);
}

TEST_F(GifRecorderTest, StoresOnlyTheChangedRectangleInTheColoursItUses) {
    Screen screen(40);
    {
        GifRecorder recorder(path());
        screen.setMode(1, 0);
        screen.setColours(9, 1);
        recorder.addFrame(screen, 1);
        // The line spans x 40 to 60 and y 50 to 55, both ends included, so its frame must be 60 -
        // 40 + 1 = 21 wide and 55 - 50 + 1 = 6 high.
        screen.plot(40, 50, 2);
        screen.lineTo(60, 55, 2);
        recorder.addFrame(screen, 1);
        // Two neighbouring pixels in one row, far from the line: the rectangle is 2 x 1 only if it
        // is measured against the previous frame and not against the first.
        screen.plot(200, 150, 1);
        screen.plot(201, 150, 3);
        recorder.addFrame(screen, 1);
    }
    const DecodedGif gif = decodeGif(path());
    ASSERT_TRUE(gif.valid) << gif.error;
    ASSERT_EQ(gif.frames.size(), 3u);
    const DecodedFrame& first = gif.frames[0];
    // Nothing is on the canvas before the first frame, so that one has to cover the full screen.
    EXPECT_EQ(first.width * first.height, 320 * 200);
    // One map for the whole file where that is smaller than a map a frame:
    // the four colours the recording shows, which leave the line's frame a
    // spare index for "unchanged".
    EXPECT_EQ(first.colourCount, 4);
    const DecodedFrame& line = gif.frames[1];
    EXPECT_EQ(line.left, 40);
    EXPECT_EQ(line.top, 50);
    EXPECT_EQ(line.width, 21);
    EXPECT_EQ(line.height, 6);
    EXPECT_EQ(line.colourCount, 4);
    const DecodedFrame& dots = gif.frames[2];
    EXPECT_EQ(dots.left, 200);
    EXPECT_EQ(dots.top, 150);
    EXPECT_EQ(dots.width, 2);
    EXPECT_EQ(dots.height, 1);
    EXPECT_EQ(dots.colourCount, 4);
    // Two stored pixels still composite to the full screen, the earlier line included.
    EXPECT_TRUE(dots.canvas == shownPicture(screen));
}

TEST_F(GifRecorderTest, AHoldLongerThanOneFrameCanSayGoesOnInEmptyFrames) {
    Screen screen(40);
    screen.setMode(1, 0);
    screen.plot(5, 5, 3);
    {
        GifRecorder recorder(path());
        recorder.addFrame(screen, 40000);
        // The same screen again: the two delays add up to 80000, more than the 16-bit delay field
        // of a GIF frame can hold.
        recorder.addFrame(screen, 40000);
        screen.plot(6, 5, 3);
        recorder.addFrame(screen, 10);
    }
    const DecodedGif gif = decodeGif(path());
    ASSERT_TRUE(gif.valid) << gif.error;
    ASSERT_EQ(gif.frames.size(), 3u);
    EXPECT_EQ(gif.frames[0].delay, 65535);
    // The rest, 14465, is carried by a second frame that covers a single pixel and leaves the
    // canvas as it was.
    EXPECT_EQ(gif.frames[1].delay, 80000 - 65535);
    EXPECT_EQ(gif.frames[1].width * gif.frames[1].height, 1);
    EXPECT_TRUE(gif.frames[1].canvas == gif.frames[0].canvas);
    EXPECT_EQ(gif.frames[2].delay, 10);
    EXPECT_TRUE(gif.frames[2].canvas == shownPicture(screen));
}

TEST_F(GifRecorderTest, TheTextModeKeepsTheLastPictureInView) {
    Screen screen(40);
    std::vector<Step> steps = {
        {[](Screen&) {}, 5},  // the blank text screen before start-up: nothing yet
        {[](Screen& s) {
             s.setMode(1, 0);
             s.setColours(9);
             s.plot(100, 100, 3);
         },
         2},
        // The end: the wide two-colour screen, then back to the text mode.
        {[](Screen& s) { s.setMode(2, 0, 0); }, 3},
        {[](Screen& s) { s.setMode(0, 0); }, 4},
    };
    // Only the first two steps: the text screen's delay of 5 is dropped, which leaves one frame
    // with a delay of 2.
    const std::vector<Expected> expected = record(path(), screen, {steps[0], steps[1]});
    const DecodedGif gif = decodeGif(path());
    expectPlaysBack(gif, expected);

    // Starts over with a new screen in text mode, as the first one is already in graphics. The
    // record helper does not fit here, because it would expect the wide screen at 640 pixels while
    // the file stays at 320.
    Screen again(40);
    GifRecorder recorder(path("wide.gif"));
    for (const Step& step : steps) {
        step.change(again);
        recorder.addFrame(again, step.delay);
    }
    recorder.finish();
    const DecodedGif wide = decodeGif(path("wide.gif"));
    ASSERT_TRUE(wide.valid) << wide.error;
    EXPECT_EQ(wide.width, 320);  // the recording keeps the size it started with
    ASSERT_EQ(wide.frames.size(), 2u);
    // The wide screen's own 3 and the 4 of the text mode after it, which adds time but no frame.
    EXPECT_EQ(wide.frames[1].delay, 3 + 4);
    EXPECT_TRUE(wide.frames[1].canvas == std::vector<std::uint32_t>(320 * 200, 0));
}

TEST_F(GifRecorderTest, AtAnOutputScaleFramesAreTheScaledPictureAndStaySmall) {
    // Gives 3 x 320 = 960 by 3 x 240 = 720. The 200 screen rows share 720 picture rows, so one of
    // them is 3.6 rows high and its edges can fall inside a picture row.
    constexpr int scale = 3;
    Screen screen(40);
    std::vector<std::vector<std::uint32_t>> expected;
    {
        GifRecorder recorder(path(), scale);
        const std::vector<std::function<void(Screen&)>> changes = {
            [](Screen& s) {
                s.setMode(1, 0);
                s.setColours(9);
                s.locate(12, 6);
                s.printLine("Line(1)..Angle(2)..TriAng(3)");
            },
            [](Screen& s) {
                s.setColours(17, 1);
                s.clear();
                s.plot(10, 20);
                s.lineTo(300, 190, 2);
            },
            [](Screen& s) { s.plot(200, 100, 1); },
            [](Screen& s) { s.setColours(20, 2); },
            [](Screen& s) { s.lineTo(300, 190, 0); },
            [](Screen& s) { s.setMode(2, 0, 0); },  // the wide end screen fills the same frame
        };
        for (const auto& change : changes) {
            change(screen);
            recorder.addFrame(screen, 2);
            // Nothing is merged in this list, so each change has to alter the picture, or the
            // frame counts would differ.
            expected.push_back(outputPicture(screen, scale));
        }
    }
    const DecodedGif gif = decodeGif(path());
    ASSERT_TRUE(gif.valid) << gif.error;
    EXPECT_EQ(gif.width, 960);
    EXPECT_EQ(gif.height, 720);
    ASSERT_EQ(gif.frames.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_TRUE(gif.frames[i].canvas == expected[i]) << "frame " << i;
    }
    // One screen pixel: its 3 x 3.6 block and the mixed rows at its edges.
    const DecodedFrame& dot = gif.frames[2];
    // Column 200 begins at 3 x 200 = 600. Only limits are set for height and colours, since the
    // mixed edge rows add to both.
    EXPECT_EQ(dot.left, 600);
    EXPECT_EQ(dot.width, 3);
    EXPECT_LE(dot.height, 6);
    EXPECT_LE(dot.colourCount, 8);
}

TEST_F(GifRecorderTest, FramesOfManyPalettesPlayBackWhereTheyShareAMapAndWhereNot) {
    // Every background in turn, each with a few lines: more colours than one
    // small map holds, so some frames take theirs from the shared map and
    // others keep their own; both must show the screen.
    for (const int scale : {0, 2}) {
        Screen screen(40);
        screen.setMode(1, 0);
        std::vector<std::vector<std::uint32_t>> expected;
        {
            GifRecorder recorder(path(), scale);
            for (int background = 0; background < 16; ++background) {
                screen.setColours(static_cast<std::int16_t>(background),
                                  static_cast<std::int16_t>(background % 2));
                screen.clear();
                for (int line = 0; line < 3; ++line) {
                    screen.plot(static_cast<std::int16_t>(10 + 90 * line), 5, 0);
                    // The colour runs through 1 to 3 and is never 0, so a line always shows and
                    // the 16 x 3 = 48 frames all differ from the one before.
                    screen.lineTo(static_cast<std::int16_t>(300 - 40 * line),
                                  static_cast<std::int16_t>(60 + 50 * line),
                                  static_cast<std::int16_t>(1 + (line + background) % 3));
                    recorder.addFrame(screen, 1);
                    expected.push_back(outputPicture(screen, scale));
                }
            }
        }
        const DecodedGif gif = decodeGif(path());
        ASSERT_TRUE(gif.valid) << gif.error;
        ASSERT_EQ(gif.frames.size(), expected.size());
        int ownMaps = 0;
        for (std::size_t i = 0; i < expected.size(); ++i) {
            EXPECT_TRUE(gif.frames[i].canvas == expected[i])
                << "scale " << scale << ", frame " << i;
            // A map of another size than the first frame's shows that the frames do not all use
            // one map. A separate map of equal size goes uncounted, so the test asks only for more
            // than none.
            if (gif.frames[i].colourCount != gif.frames[0].colourCount) ++ownMaps;
        }
        EXPECT_GT(ownMaps, 0) << "scale " << scale;
    }
}

TEST_F(GifRecorderTest, ACommentSaysWhatTheRecordingShowsAndLeavesTheFramesAlone) {
    // Longer than one data block of 255 bytes, on a file of one colour map and
    // on one whose frames keep maps of their own.
    std::string comment = "linefigs: TriAng figure 4\n";
    // Stops at 26 + 17 x 40 = 706 bytes, which fill blocks of 255, 255 and 196, so a reader has to
    // join three of them.
    while (comment.size() < 700)
        comment += "the command line that records it again, ";
    for (const int backgrounds : {1, 16}) {
        Screen screen(40);
        screen.setMode(1, 0);
        std::vector<std::vector<std::uint32_t>> expected;
        {
            GifRecorder recorder(path(), 0);
            recorder.setComment(comment);
            for (int background = 0; background < backgrounds; ++background) {
                screen.setColours(static_cast<std::int16_t>(background), 1);
                // The screen is not cleared between backgrounds, so earlier lines stay and are
                // recoloured along with the new one.
                screen.plot(static_cast<std::int16_t>(10 + background), 5, 0);
                screen.lineTo(300, static_cast<std::int16_t>(60 + background), 2);
                recorder.addFrame(screen, 3);
                expected.push_back(shownPicture(screen));
            }
        }
        const DecodedGif gif = decodeGif(path());
        ASSERT_TRUE(gif.valid) << gif.error;
        // One comment, however many blocks it was split into.
        ASSERT_EQ(gif.comments.size(), 1u) << backgrounds << " backgrounds";
        EXPECT_EQ(gif.comments[0], comment);
        ASSERT_EQ(gif.frames.size(), expected.size());
        for (std::size_t i = 0; i < expected.size(); ++i)
            EXPECT_TRUE(gif.frames[i].canvas == expected[i]) << "frame " << i;
    }
    // None unless asked for.
    {
        // Writes over the same out.gif, which held a comment a moment ago, so the empty list below
        // also shows that the file was replaced.
        Screen screen(40);
        screen.setMode(1, 0);
        GifRecorder recorder(path(), 0);
        recorder.addFrame(screen, 3);
    }
    EXPECT_TRUE(decodeGif(path()).comments.empty());
}

TEST_F(GifRecorderTest, BusyPicturesAndTheirErasingDecodeToTheScreen) {
    // Enough different strings to fill the code table many times over, then
    // a picture erased in steps, where most unchanged pixels already show
    // the background and may be written as it or as transparent.
    Screen screen(40);
    screen.setMode(1, 0);
    screen.setColours(1, 0);
    // A fixed seed and wrapping unsigned arithmetic give the same scribble on every run, which
    // keeps the size comparison repeatable.
    std::uint32_t seed = 12345;
    for (int i = 0; i < 4000; ++i) {
        seed = seed * 1103515245u + 12345u;
        const auto x = static_cast<std::int16_t>((seed >> 8) % 320);
        const auto y = static_cast<std::int16_t>((seed >> 18) % 200);
        // The colour is 1 to 3, so this stage only draws. Each line starts where the last one
        // ended.
        screen.lineTo(x, y, static_cast<std::int16_t>(1 + seed % 3));
    }
    // Either effort decodes to the same pictures; the full search is never larger.
    std::vector<std::vector<std::uint32_t>> expected;
    for (const int scale : {0, 2}) {
        std::uintmax_t sizes[2] = {};
        for (const GifEffort effort : {GifEffort::Smallest, GifEffort::Quick}) {
            // Both efforts must start from the same busy picture, and the erasing below would
            // otherwise use it up.
            Screen copy = screen;
            expected.clear();
            {
                GifRecorder recorder(path(), scale, effort);
                recorder.addFrame(copy, 1);
                expected.push_back(outputPicture(copy, scale));
                // Eight bands of 25 rows, erased from the top, give nine frames with the full
                // picture before them.
                for (int band = 0; band < 200; band += 25) {
                    for (int y = band; y < band + 25; ++y) {
                        copy.plot(0, static_cast<std::int16_t>(y), 0);
                        copy.lineTo(319, static_cast<std::int16_t>(y), 0);
                    }
                    recorder.addFrame(copy, 1);
                    expected.push_back(outputPicture(copy, scale));
                }
            }
            const DecodedGif gif = decodeGif(path());
            ASSERT_TRUE(gif.valid) << gif.error;
            ASSERT_EQ(gif.frames.size(), expected.size());
            for (std::size_t i = 0; i < expected.size(); ++i) {
                EXPECT_TRUE(gif.frames[i].canvas == expected[i])
                    << "scale " << scale << ", frame " << i
                    << (effort == GifEffort::Quick ? ", quick" : "");
            }
            // Slot 0 holds the size for Smallest and slot 1 for Quick, whatever order the loop
            // takes them in. Both are written to the same path, so the size is read before the
            // next recording.
            sizes[effort == GifEffort::Quick ? 1 : 0] = fs::file_size(path());
        }
        EXPECT_LE(sizes[0], sizes[1]) << "scale " << scale;
    }
}

TEST_F(GifRecorderTest, EveryWayOfEndingLeavesAReadableFile) {
    Screen screen(40);
    screen.setMode(1, 0);
    screen.lineTo(319, 199);
    {
        // No call to finish: the destructor alone has to complete the file.
        GifRecorder recorder(path("destroyed.gif"));
        recorder.addFrame(screen, 4);
    }
    const DecodedGif destroyed = decodeGif(path("destroyed.gif"));
    ASSERT_TRUE(destroyed.valid) << destroyed.error;
    ASSERT_EQ(destroyed.frames.size(), 1u);
    EXPECT_TRUE(destroyed.frames[0].canvas == shownPicture(screen));

    {
        GifRecorder recorder(path("twice.gif"));
        recorder.addFrame(screen, 4);
        recorder.finish();
        // A second finish must change nothing, neither fail nor write another ending.
        recorder.finish();
        recorder.addFrame(Screen(40), 4);  // after the end: ignored
    }
    const DecodedGif twice = decodeGif(path("twice.gif"));
    ASSERT_TRUE(twice.valid) << twice.error;
    EXPECT_EQ(twice.frames.size(), 1u);

    { GifRecorder recorder(path("empty.gif")); }
    const DecodedGif empty = decodeGif(path("empty.gif"));
    ASSERT_TRUE(empty.valid) << empty.error;
    ASSERT_EQ(empty.frames.size(), 1u);
    EXPECT_TRUE(empty.frames[0].canvas == std::vector<std::uint32_t>(320 * 200, 0));
}

TEST_F(GifRecorderTest, AFileThatCannotBeOpenedIsAnError) {
    // The parent folder is missing and is not created. The second case names an existing folder
    // instead of a file. Both must throw from the constructor, before a frame has been handed
    // over.
    EXPECT_THROW(GifRecorder((dir_ / "missing" / "out.gif").string()), std::runtime_error);
    EXPECT_THROW(GifRecorder(dir_.string()), std::runtime_error);
}
}  // namespace

}  // namespace linefigs
