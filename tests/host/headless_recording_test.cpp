// Whole headless runs of the real binary with --record, decoded back with
// giflib and compared with --screenshot pictures of the same runs.

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "gif_decoding.h"
#include "tests/common/png_image.h"
#include "tests/reliability/child_process.h"

namespace {
namespace fs = std::filesystem;

std::string binary() {
    const char* bin = std::getenv("LINEFIGS_BIN");
    return bin != nullptr && *bin != '\0' ? bin : LINEFIGS_BINARY_DIR "/linefigs";
}

class HeadlessRecording : public ::testing::Test {
  protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() /
               ("linefigs-headless-recording-" +
                std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }

    std::string file(const std::string& name) const { return (dir_ / name).string(); }

    // A TriAng run seeded as in the README's example.
    std::vector<std::string> run(std::uint64_t polls) const {
        return {binary(), "--backend",    "headless",           "-C",
                dataDir_, "--start-time", "12:00:37",           "--key",
                "0:3",    "--polls",      std::to_string(polls)};
    }
    ChildResult exec(std::vector<std::string> argv, std::vector<std::string> more) const {
        argv.insert(argv.end(), more.begin(), more.end());
        return runChild(argv, file("stderr.txt"));
    }
    std::vector<std::uint32_t> screenshotAt(std::uint64_t polls) const {
        const std::string shot = file("at-" + std::to_string(polls) + ".png");
        const ChildResult result = exec(run(polls), {"--screenshot", shot});
        EXPECT_EQ(result.status, 0) << result.standardError;
        const std::optional<RgbImage> image = readPng(shot);
        EXPECT_TRUE(image) << shot;
        return image ? image->pixels : std::vector<std::uint32_t>{};
    }

    fs::path dir_;
    std::string dataDir_ = LINEFIGS_SOURCE_DIR "/data";
};

TEST_F(HeadlessRecording, TheFirstTriAngFigurePlaysBackAtTheDefaultPace) {
    const ChildResult result = exec(run(1523), {"--record", file("tri.gif"), "--record-every", "6",
                                                "--screenshot", file("tri.png")});
    ASSERT_EQ(result.status, 0) << result.standardError;
    const DecodedGif gif = decodeGif(file("tri.gif"));
    ASSERT_TRUE(gif.valid) << gif.error;
    EXPECT_EQ(gif.width, 320);
    EXPECT_EQ(gif.height, 200);
    // The menu's poll and 722 drawing steps at 1/60 s, 800 pause polls at
    // 1/200 s: 16.05 s; then the next figure's first step, shown at the stop.
    EXPECT_EQ(gif.totalDelay(), 1605 + 1);
    const std::optional<RgbImage> shot = readPng(file("tri.png"));
    ASSERT_TRUE(shot);
    ASSERT_FALSE(gif.frames.empty());
    EXPECT_TRUE(gif.frames.back().canvas == shot->pixels);
    EXPECT_EQ(gif.frames.back().delay, 1);
}

// Every frame is the screen at one of the sampled polls, as a run stopped
// there shows it; a run of equal samples (the pause) is one frame.
TEST_F(HeadlessRecording, EachFrameIsTheScreenAtItsSampledPoll) {
    constexpr std::uint64_t every = 25;
    constexpr std::uint64_t polls = 450;  // the draw pass and some of the pause
    const ChildResult result =
        exec(run(polls), {"--record", file("part.gif"), "--record-every", std::to_string(every)});
    ASSERT_EQ(result.status, 0) << result.standardError;

    std::vector<std::vector<std::uint32_t>> expected;
    for (std::uint64_t p = 0; p <= polls; p += every) {
        std::vector<std::uint32_t> picture = screenshotAt(p);
        if (expected.empty() || expected.back() != picture) expected.push_back(std::move(picture));
    }
    if (polls % every != 0) {
        std::vector<std::uint32_t> end = screenshotAt(polls);
        if (expected.back() != end) expected.push_back(std::move(end));
    }
    const DecodedGif gif = decodeGif(file("part.gif"));
    ASSERT_TRUE(gif.valid) << gif.error;
    ASSERT_EQ(gif.frames.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_TRUE(gif.frames[i].canvas == expected[i]) << "frame " << i;
    }
    // Polls 0-361 at 1/60 s, 362-449 at 1/200 s.
    EXPECT_EQ(gif.totalDelay(), (362 * 100 + 88 * 30) / 60);
}

TEST_F(HeadlessRecording, SigtermMidRunLeavesAValidFileAndStatus143) {
    const std::string gifPath = file("cut.gif");
    const std::string shotPath = file("cut.png");
    // Line figures for ever: only the signal ends this run.
    const std::vector<std::string> argv = {
        binary(),   "--backend", "headless",       "-C", dataDir_,       "--key", "0:1",
        "--record", gifPath,     "--record-every", "3",  "--screenshot", shotPath};
    std::vector<char*> args;
    for (const std::string& a : argv)
        args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        execv(args[0], args.data());
        _exit(127);
    }
    // Wait until frames are being written, so the signal lands mid-run.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    const auto written = [&] {
        std::error_code error;
        const auto size = fs::file_size(gifPath, error);
        return !error && size >= 20000;
    };
    while (!written() && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    kill(pid, SIGTERM);
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFEXITED(status)) << "killed by signal " << WTERMSIG(status);
    EXPECT_EQ(WEXITSTATUS(status), 128 + SIGTERM);

    const DecodedGif gif = decodeGif(gifPath);
    ASSERT_TRUE(gif.valid) << gif.error;
    EXPECT_GT(gif.frames.size(), 10u);
    const std::optional<RgbImage> shot = readPng(shotPath);
    ASSERT_TRUE(shot);
    EXPECT_TRUE(gif.frames.back().canvas == shot->pixels);
}

TEST_F(HeadlessRecording, AFileThatCannotBeWrittenStopsTheRunBeforeItStarts) {
    const std::string gifPath = file("missing/out.gif");
    const ChildResult result = exec(run(100), {"--record", gifPath});
    EXPECT_EQ(result.status, 1);
    EXPECT_NE(result.standardError.find("cannot write " + gifPath), std::string::npos)
        << result.standardError;
}
}  // namespace
