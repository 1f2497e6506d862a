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
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "tests/common/gif_decoding.h"
#include "tests/common/png_image.h"
#include "tests/reliability/child_process.h"

namespace linefigs {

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
               ("linefigs-headless-recording-" + std::to_string(getpid()) + "-" +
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

// A recording run of Line figures for ever, ended from outside once frames
// are being written: only a signal ends it.
class InterruptedRecording : public HeadlessRecording {
  protected:
    pid_t startEndlessRecording() {
        gifPath_ = file("cut.gif");
        shotPath_ = file("cut.png");
        const std::vector<std::string> argv = {
            binary(), "--backend", "headless", "-C", dataDir_, "--key", "0:1", "--record", gifPath_,
            "--record-every", "3", "--screenshot", shotPath_,
            // Without --polls the run would end after one cycle, and its
            // screenshot would show the figure drawn whole, not the end.
            "--polls", "1000000000"};
        std::vector<char*> args;
        args.reserve(argv.size() + 1);
        for (const std::string& a : argv)
            args.push_back(const_cast<char*>(a.c_str()));
        args.push_back(nullptr);
        const pid_t pid = fork();
        if (pid == 0) {
            execv(args[0], args.data());
            _exit(127);
        }
        // The frames go to a temporary file beside the target until the end.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (partialBytes() < 20000 && std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return pid;
    }

    // The size of the temporary files beside the target, and how many there are.
    std::uintmax_t partialBytes(int* count = nullptr) const {
        std::uintmax_t bytes = 0;
        if (count) *count = 0;
        std::error_code error;
        for (const auto& entry : fs::directory_iterator(dir_, error)) {
            if (!entry.path().filename().string().starts_with(".cut.gif.")) continue;
            bytes += entry.file_size(error);
            if (count) ++*count;
        }
        return bytes;
    }

    // Named after SetUp() has made the test's folder.
    std::string gifPath_;
    std::string shotPath_;
};

class RecordingEndedBySignal : public InterruptedRecording,
                               public ::testing::WithParamInterface<int> {};

TEST_P(RecordingEndedBySignal, LeavesAValidFileWithTheFramesSoFar) {
    const int signal = GetParam();
    const pid_t pid = startEndlessRecording();
    ASSERT_GE(pid, 0);
    if (partialBytes() < 20000u) {
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
        FAIL() << "no frames were written beside " << gifPath_;
    }
    EXPECT_FALSE(fs::exists(gifPath_)) << "the target appeared before the recording ended";
    kill(pid, signal);
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFEXITED(status)) << "killed by signal " << WTERMSIG(status);
    EXPECT_EQ(WEXITSTATUS(status), 128 + signal);

    const DecodedGif gif = decodeGif(gifPath_);
    ASSERT_TRUE(gif.valid) << gif.error;
    EXPECT_GT(gif.frames.size(), 10u);
    const std::optional<RgbImage> shot = readPng(shotPath_);
    ASSERT_TRUE(shot);
    EXPECT_TRUE(gif.frames.back().canvas == shot->pixels);
    int partials = 0;
    partialBytes(&partials);
    EXPECT_EQ(partials, 0) << "the temporary file was left beside the recording";
}

INSTANTIATE_TEST_SUITE_P(TermAndHangUp, RecordingEndedBySignal, ::testing::Values(SIGTERM, SIGHUP),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return std::string(info.param == SIGTERM ? "Sigterm" : "Sighup");
                         });

// A killed run cannot finish its file: the target keeps its older contents,
// and only the temporary file is left beside it.
TEST_F(InterruptedRecording, SigkillLeavesTheOlderFileAndAtMostTheTemporaryOne) {
    {
        std::ofstream older(file("cut.gif"));
        older << "older recording";
    }
    const pid_t pid = startEndlessRecording();
    ASSERT_GE(pid, 0);
    if (partialBytes() < 20000u) {
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
        FAIL() << "no frames were written beside " << gifPath_;
    }
    kill(pid, SIGKILL);
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFSIGNALED(status));

    std::ifstream older(gifPath_);
    const std::string contents((std::istreambuf_iterator<char>(older)), {});
    EXPECT_EQ(contents, "older recording");
    int partials = 0;
    partialBytes(&partials);
    EXPECT_LE(partials, 1);
}

TEST_F(HeadlessRecording, AFileThatCannotBeWrittenStopsTheRunBeforeItStarts) {
    const std::string gifPath = file("missing/out.gif");
    const ChildResult result = exec(run(100), {"--record", gifPath});
    EXPECT_EQ(result.status, 1);
    EXPECT_NE(result.standardError.find("cannot write " + gifPath), std::string::npos)
        << result.standardError;
}
}  // namespace

}  // namespace linefigs
