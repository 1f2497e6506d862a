// Bad coordinate files through the real binary: each ends with its status, one
// line on standard error, and a screen that shows the loading message on row
// 12 and the report on row 14, drawn with the program's own font.

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <random>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "screen/picture.h"
#include "screen/screen.h"
#include "tests/common/png_image.h"
#include "tests/reliability/child_process.h"
#include "tests/reliability/run_directory.h"

namespace linefigs {

namespace fs = std::filesystem;

namespace {

struct BinaryRun {
    ChildResult child;
    std::optional<RgbImage> screenshot;
};

struct RunOptions {
    RunOptions() = default;
    RunOptions(std::vector<std::string> keys, int polls) : keys(std::move(keys)), polls(polls) {}

    std::vector<std::string> keys;  // --key values
    int polls = 10;
    std::vector<std::string> prefix;  // e.g. a command that drops privileges
    std::string program = linefigsBinary();
};

// One headless run in `dir`, its screenshot written into `dir`/out.
BinaryRun runIn(const RunDirectory& dir, const RunOptions& options = {}) {
    const fs::path out = dir / "out";
    fs::create_directories(out);
    fs::permissions(out, fs::perms::all);
    std::vector<std::string> argv = options.prefix;
    argv.insert(argv.end(), {options.program, "--backend", "headless", "-C", dir.path().string(),
                             "--start-time", "12:00:30", "--polls", std::to_string(options.polls),
                             "--screenshot", (out / "shot.png").string()});
    for (const std::string& key : options.keys)
        argv.insert(argv.end(), {"--key", key});
    BinaryRun run;
    run.child = runChild(argv, (dir / "stderr.txt").string());
    run.screenshot = readPng((out / "shot.png").string());
    return run;
}

// The screen the program leaves after a failed load, drawn in-process.
RgbImage expectedFailureScreen(const std::string& report) {
    Screen screen(80);
    screen.setMode(1, 0);
    screen.locate(12, 12);
    screen.printLine("LOADING DATA ....");
    screen.lineEnd();
    screen.printText(report);
    screen.lineEnd();
    RgbImage image{screen.width(), Screen::height, {}};
    image.pixels.resize(std::size_t(image.width) * image.height);
    renderRgb(screen, image.pixels);
    return image;
}

// Pixel rows of text row `row` (1-based).
std::vector<std::uint32_t> textRow(const RgbImage& image, int row) {
    const auto first = image.pixels.begin() + std::ptrdiff_t(8 * (row - 1)) * image.width;
    return {first, first + 8 * image.width};
}

// A run that ended with `message`: status 1, the report as one line on
// standard error, then the lines in plain words (`words`, each without
// "linefigs: " and its line end; any lines about str4.DAT when null), and the
// report under the loading message on the screen.
void expectFailure(const BinaryRun& run, const std::string& message,
                   const std::vector<std::string>* words = nullptr) {
    ASSERT_FALSE(run.child.timedOut);
    EXPECT_EQ(run.child.status, 1) << run.child.standardError;
    std::smatch line;
    const std::regex pattern("linefigs: ((" + message +
                             R"re() at address [0-9A-F]{4}:[0-9A-F]{4})( \([^\n]*\))?\n)re"
                             R"re(((linefigs: [^\n]*\n)*))re");
    ASSERT_TRUE(std::regex_match(run.child.standardError, line, pattern))
        << "standard error: " << run.child.standardError;
    const std::string told = line[4].str();
    if (words != nullptr) {
        std::string expected;
        for (const std::string& w : *words)
            expected += "linefigs: " + w + "\n";
        EXPECT_EQ(told, expected);
    } else {
        EXPECT_TRUE(std::regex_match(told, std::regex("(linefigs: str4\\.DAT[^\n]*\n)*"))) << told;
    }
    ASSERT_TRUE(run.screenshot) << "no screenshot";
    const RgbImage expected = expectedFailureScreen(line[1].str());
    ASSERT_EQ(run.screenshot->width, expected.width);
    ASSERT_EQ(run.screenshot->height, expected.height);
    EXPECT_TRUE(textRow(*run.screenshot, 12) == textRow(expected, 12)) << "row 12";
    EXPECT_TRUE(textRow(*run.screenshot, 14) == textRow(expected, 14)) << "row 14";
    EXPECT_TRUE(*run.screenshot == expected) << "the rest of the screen";
}

// A good file's run: the menu after ten polls, or a figure after more.
const BinaryRun& referenceRun(const std::vector<std::string>& keys, int polls) {
    static std::map<std::pair<std::vector<std::string>, int>, BinaryRun> runs;
    auto [at, added] = runs.try_emplace({keys, polls});
    if (added) {
        RunDirectory dir;
        dir.writeGoodCoordinates();
        at->second = runIn(dir, {keys, polls});
    }
    return at->second;
}

void expectNormalLoad(const BinaryRun& run, const std::vector<std::string>& keys = {},
                      int polls = 10) {
    ASSERT_FALSE(run.child.timedOut);
    EXPECT_EQ(run.child.status, 0) << run.child.standardError;
    EXPECT_EQ(run.child.standardError, "");
    const BinaryRun& reference = referenceRun(keys, polls);
    ASSERT_TRUE(run.screenshot && reference.screenshot);
    EXPECT_TRUE(*run.screenshot == *reference.screenshot) << "differs from the good file's screen";
}

std::vector<std::string> goodValuesWith(std::size_t index, const std::string& text) {
    std::vector<std::string> values = goodCoordinateValues();
    values.at(index) = text;
    return values;
}

struct BadFile {
    const char* name;
    std::function<void(const RunDirectory&)> make;
    const char* message;
    // The plain words told after the report.
    std::vector<std::string> words;
};

const std::string needed = "1440 are needed (360 records of four)";

const BadFile badFiles[] = {
    {"missing", [](const RunDirectory&) {}, "File not found", {}},
    {"empty",
     [](const RunDirectory& d) { d.write("str4.DAT", ""); },
     "Input past end",
     {"str4.DAT is empty; 1440 numbers are needed (360 records of four)"}},
    {"1439 values",
     [](const RunDirectory& d) {
         std::vector<std::string> values = goodCoordinateValues();
         values.pop_back();
         std::string text = coordinateText(values);
         // No zero bytes make up the last value, whatever the length.
         if (text.size() % 128 == 0) text += ' ';
         d.write("str4.DAT", text);
     },
     "Input past end",
     {"str4.DAT ends after 1439 numbers at line 360; " + needed}},
    {"40000",
     [](const RunDirectory& d) {
         d.write("str4.DAT", coordinateText(goodValuesWith(401, "40000")));
     },
     "Overflow",
     {"str4.DAT: \"40000\" at line 101, column 5 (number 402) is out of range; values must round "
      "to -32768 ... 32767"}},
    {"&H10000",
     [](const RunDirectory& d) {
         d.write("str4.DAT", coordinateText(goodValuesWith(802, "&H10000")));
     },
     "Overflow",
     {"str4.DAT: \"&H10000\" at line 201, column 8 (number 803) is out of range; values must round "
      "to -32768 ... 32767"}},
    {"0E39",
     [](const RunDirectory& d) {
         d.write("str4.DAT", coordinateText(goodValuesWith(1439, "0E39")));
     },
     "Overflow",
     {"str4.DAT: \"0E39\" at line 360, column 12 (number 1440) is out of range; values must round "
      "to -32768 ... 32767"}},
    {"300 digits",
     [](const RunDirectory& d) {
         d.write("str4.DAT", coordinateText(goodValuesWith(0, std::string(300, '7'))));
     },
     "Overflow",
     {"str4.DAT: \"777777777777777777777777\" (255 bytes) at line 1, column 1 (number 1) is "
      "out of range; values must round to -32768 ... 32767"}},
    {"only NUL bytes",
     [](const RunDirectory& d) { d.write("str4.DAT", std::string(4096, '\0')); },
     "Input past end",
     {"str4.DAT: 1 item is not a number: an empty item at line 1, column 1, which reads as 0",
      "str4.DAT ends after 1 number at line 1; " + needed}},
    {"byte 26 early",
     [](const RunDirectory& d) {
         std::string text = goodCoordinateText();
         text.insert(text.find("\r\n", text.size() / 4) + 2, 1, '\x1a');
         d.write("str4.DAT", text);
     },
     "Input past end",
     {"str4.DAT ends at a Ctrl-Z byte (26) at line 86, column 1, after 340 numbers; " + needed}},
    {"a directory",
     [](const RunDirectory& d) { fs::create_directory(d / "str4.DAT"); },
     "File not found",
     {"str4.DAT is a folder, not a file"}},
};

TEST(BadFiles, EachEndsWithItsReportOnScreenAndStandardError) {
    for (const BadFile& bad : badFiles) {
        SCOPED_TRACE(bad.name);
        RunDirectory dir;
        bad.make(dir);
        expectFailure(runIn(dir), bad.message, &bad.words);
    }
}

// CI runs as root, who may read anything, so the run drops to an unprivileged
// user; the program and the directory must then be theirs to use.
TEST(BadFiles, AFileThatCannotBeReadIsNotFound) {
    RunDirectory dir;
    dir.writeGoodCoordinates();
    fs::permissions(dir / "str4.DAT", fs::perms::none);
    RunOptions options;
    if (geteuid() == 0) {
        ASSERT_EQ(access("/usr/bin/setpriv", X_OK), 0)
            << "setpriv (package util-linux) is needed to run this as root";
        options.prefix = {"/usr/bin/setpriv", "--reuid=65534", "--regid=65534", "--clear-groups",
                          "--"};
        fs::create_directory(dir / "bin");
        options.program = (dir / "bin" / "linefigs").string();
        fs::copy_file(linefigsBinary(), options.program);
        fs::permissions(dir.path(), fs::perms::owner_all | fs::perms::group_read |
                                        fs::perms::group_exec | fs::perms::others_read |
                                        fs::perms::others_exec);
    }
    const std::vector<std::string> words = {
        "str4.DAT is there, but this user may not read it (no permission)"};
    expectFailure(runIn(dir, options), "File not found", &words);
}

// Whatever random bytes hold, the run ends cleanly: a normal load, or one of
// the reports that the item and number rules allow. A byte 26 comes early in
// random bytes and ends the data, so each file is also tried without one.
TEST(BadFiles, RandomBytesLoadOrEndWithAReport) {
    for (unsigned seed : {8u, 9u, 10u, 11u}) {
        for (bool without26 : {false, true}) {
            SCOPED_TRACE(testing::Message() << "seed " << seed << (without26 ? " without 26" : ""));
            std::mt19937 random(seed);
            std::string bytes(65536, '\0');
            for (char& b : bytes) {
                b = static_cast<char>(random() & 0xFF);
                if (without26 && b == '\x1a') b = '\x1b';
            }
            RunDirectory dir;
            dir.write("str4.DAT", bytes);
            const BinaryRun run = runIn(dir);
            if (run.child.status == 0) {
                expectNormalLoad(run);
            } else {
                expectFailure(run, "Overflow|Input past end");
            }
        }
    }
}

// Values after the 1440th are never read, so a file of several GiB loads like
// a small one: it must not be read to its end nor held in memory.
TEST(BadFiles, ASparseFileOfFourGibLoadsInBoundedMemory) {
    RunDirectory dir;
    dir.writeGoodCoordinates();
    fs::resize_file(dir / "str4.DAT", std::uintmax_t(4) << 30);
    const BinaryRun run = runIn(dir);
    expectNormalLoad(run);
    const BinaryRun& small = referenceRun({}, 10);
    EXPECT_LE(run.child.maxRssKb, small.child.maxRssKb + 16 * 1024)
        << "peak memory " << run.child.maxRssKb << " kB against " << small.child.maxRssKb;
}

// The same values under every kind of line end draw the same figure.
TEST(BadFiles, LineEndsOfUnixOldMacAndDosLoadTheSameValues) {
    const std::vector<std::string> keys = {"0:1"};
    const int polls = 500;
    for (const char* lineEnd : {"\n", "\r", "\r\n", "\n\r"}) {
        SCOPED_TRACE(testing::PrintToString(std::string(lineEnd)));
        RunDirectory dir;
        dir.write("str4.DAT", goodCoordinateText(lineEnd));
        expectNormalLoad(runIn(dir, {keys, polls}), keys, polls);
    }
    // The figure must show something for the comparison to mean anything.
    const RgbImage& figure = *referenceRun(keys, polls).screenshot;
    std::set<std::uint32_t> colours(figure.pixels.begin(), figure.pixels.end());
    EXPECT_GE(colours.size(), 2u);
}

// Byte 0 is dropped wherever it stands inside a number.
TEST(BadFiles, NulBytesInsideNumbersLoadTheSameValues) {
    const std::vector<std::string> keys = {"0:1"};
    const int polls = 500;
    std::string text;
    for (char c : goodCoordinateText()) {
        text += c;
        if (c >= '0' && c <= '9') text += '\0';
    }
    RunDirectory dir;
    dir.write("str4.DAT", text);
    expectNormalLoad(runIn(dir, {keys, polls}), keys, polls);
}

}  // namespace

}  // namespace linefigs
