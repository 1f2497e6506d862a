// The real binary, run headless with scripted keys on a fixture coordinate
// file; its screenshots are compared with pictures built from the services.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "screen/picture.h"
#include "tests/app/app_test_support.h"
#include "tests/app/reference_pictures.h"
#include "tests/common/png_image.h"

namespace linefigs {

namespace {

using namespace apptest;

struct BinaryRun {
    // Stays -1 when the program was not started or the command did not exit normally, so it
    // matches no expected status.
    int status = -1;
    std::string out;
    std::string err;
};

// A file that cannot be opened reads as an empty string, the same as an empty file.
std::string contentsOf(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// What a PNG shows; its text (which names the file) aside.
std::vector<std::uint32_t> pixelsOf(const std::string& path) {
    const std::optional<RgbImage> image = readPng(path);
    // An unreadable picture gives an empty vector, and two of those compare equal. Tests that
    // compare two files therefore also check that one of them is not empty.
    return image ? image->pixels : std::vector<std::uint32_t>{};
}

// Runs linefigs in the current directory without a display.
BinaryRun linefigs(const std::string& args) {
    const char* binary = std::getenv("LINEFIGS_BIN");
    if (binary == nullptr) return {};
    // The arguments go through the shell unquoted, so spaces separate them. Both output files are
    // overwritten by the next run, which is why they are read back before returning. Input comes
    // from /dev/null, so a run cannot wait on the terminal.
    const std::string command = "env -u DISPLAY -u WAYLAND_DISPLAY '" + std::string(binary) + "' " +
                                args + " >out.txt 2>err.txt </dev/null";
    const int raw = std::system(command.c_str());
    BinaryRun run;
    run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    run.out = contentsOf("out.txt");
    run.err = contentsOf("err.txt");
    return run;
}

// The fixed start time settles the random draws: runs made this way are compared with drawsFor(0,
// ...), the draws for second 0.
std::string headless(const std::string& args) {
    return "--backend headless --start-time 12:00:00 " + args;
}

std::vector<std::uint32_t> rgbOfScreen(const Screen& screen) {
    std::vector<std::uint32_t> rgb(static_cast<std::size_t>(screen.width()) * Screen::height);
    renderRgb(screen, rgb);
    return rgb;
}

// The screenshot shows exactly what `expected` shows.
::testing::AssertionResult shows(const std::string& png, const Screen& expected) {
    std::string error;
    const std::optional<RgbImage> read = readPng(png, &error);
    if (!read) return ::testing::AssertionFailure() << png << ": " << error;
    const RgbImage& picture = *read;
    // The sizes are compared first, since the loop below uses one index for both pixel arrays.
    if (picture.width != expected.width() || picture.height != Screen::height) {
        return ::testing::AssertionFailure() << "size " << picture.width << "x" << picture.height;
    }
    const std::vector<std::uint32_t> rgb = rgbOfScreen(expected);
    for (std::size_t i = 0; i < rgb.size(); ++i) {
        // Pixels are stored row by row, so on a 320-wide screen index 643 is reported as x 3, y 2.
        if (picture.pixels[i] != rgb[i]) {
            return ::testing::AssertionFailure()
                   << "first difference at x " << i % 320 << " y " << i / 320;
        }
    }
    return ::testing::AssertionSuccess();
}

class ProgramRun : public ::testing::Test {
  protected:
    void SetUp() override {
        // A skip in SetUp() keeps the test body from running as well, so the tests can take the
        // binary for granted.
        if (std::getenv("LINEFIGS_BIN") == nullptr) GTEST_SKIP() << "LINEFIGS_BIN is not set";
        files.write("str4.DAT", coordinateFileText(fixtureCoordinates()));
    }
    // The tests name the files written here by relative paths, for themselves and for the program
    // they start, so they depend on this directory being the current one.
    ScratchDirectory files;
};

TEST_F(ProgramRun, FirstFigureOfEachStartSecondAndKind) {
    struct Case {
        int second;
        FigureOffsets triAng;
        int pick;
    };
    // The TriAng draws are written out as numbers, so this table also pins down which draws a
    // start second leads to; the Line figures take theirs from drawsFor().
    const Case cases[] = {
        {0, {61, 65, 196, 160, 68, 112}, 15},
        {37, {358, 78, 320, 19, 159, 113}, 9},
        {59, {302, 56, 238, 344, 29, 134}, 8},
    };
    for (const Case& c : cases) {
        // The second is padded to two digits: 0 gives 12:00:00 and 37 gives 12:00:37.
        const std::string time = "--start-time 12:00:" + std::string(c.second < 10 ? "0" : "") +
                                 std::to_string(c.second);
        // Poll 0 reads the menu key and polls 1 to 361 are the drawing steps, so a stop before
        // poll 362 shows the whole figure with its pause not yet begun.
        const BinaryRun tri =
            linefigs("--backend headless " + time + " --key 0:3 --polls 362 --screenshot tri.png");
        EXPECT_EQ(tri.status, 0) << tri.err;
        EXPECT_TRUE(shows("tri.png", *drawnFigure(FigureKind::TriAng, {c.triAng, c.pick})))
            << "second " << c.second;
        // Line figures are drawn with the cycle's own draws, after the dispatch's.
        const BinaryRun line =
            linefigs("--backend headless " + time + " --key 0:1 --polls 362 --screenshot line.png");
        EXPECT_EQ(line.status, 0) << line.err;
        EXPECT_TRUE(shows("line.png", *drawnFigure(FigureKind::Line, drawsFor(c.second, 1))))
            << "second " << c.second;
    }
}

TEST_F(ProgramRun, PollsZeroShowsTheFirstMenu) {
    // The run stops before its first poll, so no figure has been picked yet and the menu is the
    // one for no earlier pick.
    const BinaryRun run = linefigs(headless("--polls 0 --screenshot menu.png"));
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_TRUE(shows("menu.png", *menuAfter(std::nullopt)));
}

TEST_F(ProgramRun, DrawThenErasePassLeavesThePlainBackground) {
    // One menu poll, 361 drawing steps, 400 pause polls and 361 erasing steps make 1123, so the
    // run stops right after the last erasing step.
    const BinaryRun run = linefigs(headless("--key 0:2 --polls 1123 --screenshot erased.png"));
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_TRUE(shows("erased.png", *drawnFigure(FigureKind::Angle, drawsFor(0, 1), 0)));
}

TEST_F(ProgramRun, EscWhileDrawingShowsTheMenu) {
    const BinaryRun run =
        linefigs(headless("--key 0:1 --key 200:esc --polls 201 --screenshot m.png"));
    // Esc is read at poll 200 and the run stops before poll 201, so the menu has to be on the
    // screen at once. It is the menu that follows the pick of the figure being drawn.
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_TRUE(shows("m.png", *menuAfter(drawsFor(0, 1).pick)));
}

TEST_F(ProgramRun, EscInTheClosingPauseThenADigit) {
    // TriAng, then 1: a Line figure from a new dispatch, on a cleared screen.
    // Line, then 3: the Line cycle goes on.
    for (const char* keys :
         {"--key 0:3 --key 1200:esc --key 1205:1", "--key 0:1 --key 1200:esc --key 1205:3"}) {
        // The closing pause takes polls 1123 to 1522, so Esc at 1200 falls inside it. The digit is
        // read at poll 1205 and the next figure takes polls 1206 to 1566, which makes 1567 the
        // first poll after it is whole.
        const BinaryRun run =
            linefigs(headless(std::string(keys) + " --polls 1567 --screenshot n.png"));
        EXPECT_EQ(run.status, 0) << run.err;
        // Both ways use up two sets of draws first. TriAng takes set 0 and the new dispatch set 1;
        // the Line run takes set 0 for its dispatch and set 1 for its first figure. Either way the
        // figure shown comes from set 2.
        EXPECT_TRUE(shows("n.png", *drawnFigure(FigureKind::Line, drawsFor(0, 2)))) << keys;
    }
}

TEST_F(ProgramRun, FreezeHoldsDrawingAndPauseAndIgnoresEsc) {
    // Each pair of spaces is 200 polls apart, so the frozen run needs 200 more polls to get as far
    // as the plain one. The first freeze falls in the drawing pass and the second in the pause of
    // polls 362 to 761. Both stops, 300 and 900, lie within a drawing or erasing pass, where the
    // picture still changes from step to step and a wrong count can show.
    for (const auto& [keys, stop] :
         {std::pair{"--key 100:space --key 150:esc --key 300:space", 300},
          std::pair{"--key 500:space --key 550:esc --key 700:space", 900}}) {
        const BinaryRun plain = linefigs(
            headless("--key 0:2 --polls " + std::to_string(stop) + " --screenshot plain.png"));
        const BinaryRun frozen =
            linefigs(headless("--key 0:2 " + std::string(keys) + " --polls " +
                              std::to_string(stop + 200) + " --screenshot frozen.png"));
        EXPECT_EQ(frozen.status, 0) << frozen.err;
        EXPECT_EQ(pixelsOf("plain.png"), pixelsOf("frozen.png")) << keys;
        EXPECT_FALSE(pixelsOf("plain.png").empty());
    }
}

TEST_F(ProgramRun, OtherKeysWhileDrawingAreIgnored) {
    linefigs(headless("--key 0:3 --polls 1000 --screenshot plain.png"));
    // Keys 10 to 50 arrive in the drawing pass, 600 and 700 in the pause. Poll 1000 is in the
    // erasing pass, so a key that cost or saved steps can show in the picture.
    const BinaryRun busy = linefigs(
        headless("--key 0:3 --key 10:a --key 20:f1 --key 30:break --key 40:ctrl-c --key 50:1 "
                 "--key 600:enter --key 700:up --polls 1000 --screenshot busy.png"));
    EXPECT_EQ(busy.status, 0) << busy.err;
    EXPECT_EQ(pixelsOf("plain.png"), pixelsOf("busy.png"));
    EXPECT_FALSE(pixelsOf("plain.png").empty());
}

TEST_F(ProgramRun, EscAtTheMenuEndsWithStatusZeroAndNoScreenshot) {
    // There is no --polls here: Esc itself has to end the run, after x and F1 have been passed
    // over. This is a normal end, for which no screenshot is written even though one was asked
    // for.
    const BinaryRun run =
        linefigs(headless("--key 0:x --key 1:f1 --key 2:esc --screenshot end.png"));
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err, "");
    EXPECT_FALSE(std::filesystem::exists("end.png"));
}

TEST_F(ProgramRun, AUsedUpScriptStopsWithStatusTwo) {
    // Esc at poll 100 brings the menu back, and the menu then waits with no key left in the script
    // and no --polls to stop it.
    const BinaryRun run = linefigs(headless("--key 0:1 --key 100:esc"));
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.err.find("used up"), std::string::npos) << run.err;
}

TEST_F(ProgramRun, MissingFileReportBelowTheLoadingMessageAndOnStandardError) {
    // Without -C the program would read the data that came with it.
    std::filesystem::create_directory("empty");
    const BinaryRun run = linefigs(headless("-C empty --screenshot error.png"));
    EXPECT_EQ(run.status, 1);
    // The build tree's program points to the data that comes with the source.
    EXPECT_EQ(run.err, "linefigs: File not found at address 0004:0040 (no str4.DAT here; try -C " +
                           (std::filesystem::path(LINEFIGS_SOURCE_DIR) / "data").string() + ")\n");

    // The expected screen repeats the program's output in order: the loading message stays where
    // it was and the report comes below it. The screenshot exists because a run that ends in an
    // error writes one.
    Screen expected(80);
    expected.setMode(1, 0);
    expected.locate(12, 12);
    expected.printLine("LOADING DATA ....");
    expected.locate(14, 1);
    expected.printLine("File not found at address 0004:0040");
    EXPECT_TRUE(shows("error.png", expected));
}

// Which coordinate file a run reads, and what it tells about it, for every
// way of naming one: the lines on standard error exactly, and the status.
TEST_F(ProgramRun, DataFilesFoundWhereTheyCameFromAndToldInPlainWords) {
    namespace fs = std::filesystem;
    // Messages about a file given by --data show its full path, while those about str4.DAT show
    // the bare name.
    const std::string here = fs::current_path().string();
    const std::string bundled = (fs::path(LINEFIGS_SOURCE_DIR) / "data" / "str4.DAT").string();
    const std::string good = coordinateFileText(fixtureCoordinates());
    std::string words;
    // 360 lines of four words give the 1440 items a run needs, so the file is long enough and only
    // the words are reported.
    for (int i = 0; i < 360; ++i)
        words += "foo,bar,baz,qux\r\n";
    const std::string needed = "1440 are needed (360 records of four)";
    struct Case {
        const char* what;
        std::map<std::string, std::string> files;  // written here, str4.DAT removed first
        std::string arguments;
        int status;
        std::string err;
    };
    // In the short files the item in the error is the one after the last number: two lines of four
    // end after 8, so item 9 fails; 4 and 1 end after 5, so item 6 fails. Where two names differ
    // only in case and neither is spelled as asked, the expected choice is the one that sorts
    // first by byte value, capitals before small letters: STR4.DAT before STR4.dat, C.txt before
    // c.TXT.
    const Case cases[] = {
        {"str4.DAT here", {{"str4.DAT", good}}, "", 0, ""},
        {"none here: the data that came with the program",
         {},
         "",
         0,
         "linefigs: no str4.DAT in this folder; reading the one that came with linefigs, " +
             bundled + "\n"},
        {"-C an empty folder: that folder's str4.DAT, missing",
         {{"empty/.keep", ""}},
         "-C empty",
         1,
         "linefigs: File not found at address 0004:0040 (no str4.DAT here; try -C " +
             fs::path(bundled).parent_path().string() + ")\n"},
        {"--data a file of another name", {{"other.txt", good}}, "--data other.txt", 0, ""},
        {"--data rather than a bad str4.DAT here",
         {{"str4.DAT", "1,2\r\n"}, {"other.txt", good}},
         "--data other.txt",
         0,
         ""},
        {"--data from where the program started, not from -C",
         {{"sub/other.txt", "1\r\n"}, {"other.txt", good}},
         "-C sub --data other.txt",
         0,
         ""},
        {"--data a missing file",
         {{"str4.DAT", good}},
         "--data missing.DAT",
         1,
         "linefigs: File not found at address 0004:0040 (" + here + "/missing.DAT)\n"},
        {"words for numbers",
         {{"str4.DAT", words}},
         "",
         0,
         "linefigs: str4.DAT: 1440 items are not numbers; the first, \"foo\" at line 1, column 1, "
         "reads as 0\n"},
        {"too short",
         {{"str4.DAT", "1,2,3,4\r\n5,6,7,8\r\n"}},
         "",
         1,
         "linefigs: Input past end at address 0004:0041 (str4.DAT, item 9)\n"
         "linefigs: str4.DAT ends after 8 numbers at line 2; " +
             needed + "\n"},
        {"too short, named by --data",
         {{"short.txt", "1,2,3,4\r\n5\r\n"}},
         "--data short.txt",
         1,
         "linefigs: Input past end at address 0004:0041 (" + here + "/short.txt, item 6)\n" +
             "linefigs: " + here + "/short.txt ends after 5 numbers at line 2; " + needed + "\n"},
        {"longer than needed", {{"str4.DAT", good + good}}, "", 0, ""},
        {"a folder named str4.DAT",
         {{"str4.DAT/.keep", ""}},
         "",
         1,
         "linefigs: File not found at address 0004:0040 (str4.DAT)\n"
         "linefigs: str4.DAT is a folder, not a file\n"},
        {"two names that differ only in case",
         {{"STR4.dat", "1\r\n"}, {"STR4.DAT", good}},
         "",
         0,
         "linefigs: STR4.DAT and STR4.dat differ only in letter case; reading STR4.DAT\n"},
        {"a name that differs in case, too short: named as it is",
         {{"Str4.dat", "1,2,3,4\r\n5,6,7,8\r\n"}},
         "",
         1,
         "linefigs: Input past end at address 0004:0041 (Str4.dat, item 9)\n"
         "linefigs: Str4.dat ends after 8 numbers at line 2; " +
             needed + "\n"},
        {"the same, and short, by --data",
         {{"c.TXT", "1,2,3,4\r\n"}, {"C.txt", "1\r\n"}},
         "--data c.txt",
         1,
         "linefigs: Input past end at address 0004:0041 (" + here + "/C.txt, item 2)\n" +
             "linefigs: C.txt and c.TXT differ only in letter case; reading " + here + "/C.txt\n" +
             "linefigs: " + here + "/C.txt ends after 1 number at line 1; " + needed + "\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Clears the fixture that SetUp() wrote, so a case without str4.DAT really has none. It
        // also removes the empty folder left by the case that makes str4.DAT a folder; remove()
        // takes an empty folder and does not mind a missing name.
        fs::remove("str4.DAT");
        for (const auto& [name, text] : c.files) {
            // Only names such as sub/other.txt need a folder made first; a plain name has an empty
            // parent path.
            if (fs::path(name).has_parent_path())
                fs::create_directories(fs::path(name).parent_path());
            files.write(name, text);
        }
        // No key is scripted, so the limit of 10 polls is what ends a run whose data loads, with
        // status 0 instead of the 2 of a used-up script.
        const BinaryRun run = linefigs(headless(c.arguments + " --polls 10"));
        EXPECT_EQ(run.status, c.status) << run.err;
        // The whole text is compared, so an additional line fails a case just as a missing one
        // does.
        EXPECT_EQ(run.err, c.err);
        // Names such as STR4.dat must not stay for the next case, where they could be matched in
        // place of str4.DAT.
        for (const auto& [name, text] : c.files)
            fs::remove(name);
    }
}

// The data that came with the program is what a run reads when none is here:
// it draws the figure that naming that file draws.
TEST_F(ProgramRun, WithoutDataHereTheBundledFileIsRead) {
    const std::string bundled =
        (std::filesystem::path(LINEFIGS_SOURCE_DIR) / "data" / "str4.DAT").string();
    const BinaryRun named =
        linefigs(headless("--data " + bundled + " --key 0:3 --polls 362 --screenshot named.png"));
    ASSERT_EQ(named.status, 0) << named.err;
    // This run is the control and has to come before str4.DAT is removed. Its picture must differ
    // from the bundled one, or the comparison below could not tell which file was read.
    const BinaryRun fixture = linefigs(headless("--key 0:3 --polls 362 --screenshot fixture.png"));
    ASSERT_EQ(fixture.status, 0) << fixture.err;
    std::filesystem::remove("str4.DAT");
    const BinaryRun found = linefigs(headless("--key 0:3 --polls 362 --screenshot found.png"));
    ASSERT_EQ(found.status, 0) << found.err;
    EXPECT_EQ(pixelsOf("found.png"), pixelsOf("named.png"));
    EXPECT_FALSE(pixelsOf("found.png").empty());
    EXPECT_NE(pixelsOf("found.png"), pixelsOf("fixture.png")) << "the fixture draws the same";
}

TEST_F(ProgramRun, ChangesToTheDirectoryGivenAndWritesOutputWhereItStarted) {
    std::filesystem::create_directory("data");
    std::filesystem::rename("str4.DAT", "data/str4.DAT");
    // The data is read from the folder given by -C, yet the relative screenshot name still counts
    // from the starting folder.
    const BinaryRun run = linefigs(headless("-C data --polls 0 --screenshot here.png"));
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_TRUE(std::filesystem::exists("here.png"));

    const BinaryRun missing = linefigs(headless("-C no-such-dir --polls 0"));
    // A folder that cannot be entered is a bad argument, status 2, unlike a folder without
    // str4.DAT, which ends with status 1.
    EXPECT_EQ(missing.status, 2);
    EXPECT_NE(missing.err.find("no-such-dir"), std::string::npos) << missing.err;
}

TEST_F(ProgramRun, NoPlaceToShowThePictureOrABadArgumentIsStatusTwo) {
    // These go to linefigs() without headless(), since the backend is part of what is tested. The
    // first two fail because the display variables are taken out of the environment, the other two
    // because of the key name and an option refused with this backend.
    for (const char* args : {"", "--backend window", "--backend headless --key 0:nokey",
                             "--backend headless --speed 50"}) {
        const BinaryRun run = linefigs(args);
        EXPECT_EQ(run.status, 2) << args;
        EXPECT_EQ(run.err.rfind("linefigs: ", 0), 0u) << args << ": " << run.err;
    }
    // With no display and no backend named, the message has to point to the one that needs none.
    EXPECT_NE(linefigs("").err.find("--backend headless"), std::string::npos);

    const BinaryRun help = linefigs("--help");
    EXPECT_EQ(help.status, 0);
    // Help was asked for, so it goes to standard output with status 0, not to standard error.
    EXPECT_NE(help.out.find("--start-time"), std::string::npos);
}

}  // namespace

}  // namespace linefigs
