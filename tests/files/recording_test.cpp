/*
 * Drives Recording with hand-made sequences of polls and presents, then decodes the GIF it wrote
 * to check frame count, delays and pixels. The fixture owns the screen that is drawn on and the
 * output path, and each recording samples that same screen. Expected pictures come from rendering
 * the screen to RGB at the moment a sample is due. The GIF is decoded once finish() has returned,
 * and the fixture deletes it after the test.
 */
#include "host/files/recording.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "screen/picture.h"
#include "screen/screen.h"
#include "tests/common/gif_decoding.h"

namespace linefigs {

namespace {
namespace fs = std::filesystem;
using std::chrono::milliseconds;

// The buffer is sized from the screen's present width, so a snapshot matches a decoded canvas when
// the mode is the one recorded.
std::vector<std::uint32_t> shownPicture(const Screen& screen) {
    std::vector<std::uint32_t> rgb(static_cast<std::size_t>(screen.width()) * Screen::height);
    renderRgb(screen, rgb);
    return rgb;
}

class RecordingTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Process id and test name together keep tests running in parallel from writing to each
        // other's file.
        file_ =
            fs::temp_directory_path() /
            ("linefigs-recording-" + std::to_string(getpid()) + "-" +
             std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + ".gif");
        screen_.setMode(1, 0);
        screen_.setColours(9);
    }
    void TearDown() override { fs::remove(file_); }

    // A drawing step: one more pixel, then its poll.
    void drawStep(Recording& recording) {
        // x_ moves on with each call, so two successive steps never leave the same picture; an
        // unchanged one would lengthen the frame before it instead of adding a frame.
        screen_.plot(static_cast<std::int16_t>(10 + x_++), 20, 3);
        recording.beforePoll(PollPurpose::DrawingStep, screen_);
    }
    DecodedGif finish(Recording& recording) {
        std::string error;
        // A failed finish is noted but does not stop the test, so callers assert gif.valid before
        // they look at frames.
        EXPECT_TRUE(recording.finish(screen_, error)) << error;
        return decodeGif(file_.string());
    }

    fs::path file_;
    Screen screen_{40};
    int x_ = 0;
};

// Polls: 1/60 s after a drawing step and while a key is awaited, 1/200 s in a
// pause; frames get whole centiseconds, each ending where its time ends.
TEST_F(RecordingTest, EveryKthPollIsAFrameShownForTheTimeOfItsPolls) {
    Recording recording(file_.string(), 2);
    recording.beforePoll(PollPurpose::Waiting, screen_);  // sample: the menu
    std::vector<std::vector<std::uint32_t>> samples{shownPicture(screen_)};
    drawStep(recording);
    drawStep(recording);  // sample
    samples.push_back(shownPicture(screen_));
    drawStep(recording);
    drawStep(recording);  // sample
    samples.push_back(shownPicture(screen_));
    // Every second poll is still sampled here, but the picture stays the same, so these polls
    // stretch the third frame: 5/60 s + 6/200 s is 11.33, cut to 11.
    for (int i = 0; i < 6; ++i)
        recording.beforePoll(PollPurpose::PauseStep, screen_);
    // 5 polls of 1/60 s and 6 of 1/200 s: 11.33 centiseconds.
    const DecodedGif gif = finish(recording);
    ASSERT_TRUE(gif.valid) << gif.error;
    ASSERT_EQ(gif.frames.size(), 3u);
    // 2/60 s is 3.33 centiseconds, cut to 3. The next end, 6.67, is cut to 6, so rounding is done
    // on end times and errors do not add up over the frames.
    EXPECT_EQ(gif.frames[0].delay, 3);      // ends at 2/60 s
    EXPECT_EQ(gif.frames[1].delay, 6 - 3);  // ends at 4/60 s
    EXPECT_EQ(gif.frames[2].delay, 11 - 6);
    for (std::size_t i = 0; i < samples.size(); ++i) {
        EXPECT_TRUE(gif.frames[i].canvas == samples[i]) << "frame " << i;
    }
}

TEST_F(RecordingTest, TheLastFrameIsWhatTheEndShows) {
    Recording recording(file_.string(), 4);
    for (int i = 0; i < 6; ++i)
        drawStep(recording);      // samples at polls 0 and 4
    // No poll follows this line, so only finish() can pick it up; it becomes a third frame with
    // the shortest delay, 1.
    screen_.lineTo(200, 150, 2);  // after the last poll
    const DecodedGif gif = finish(recording);
    ASSERT_TRUE(gif.valid) << gif.error;
    ASSERT_EQ(gif.frames.size(), 3u);
    EXPECT_EQ(gif.frames[1].delay, 10 - 6);  // polls 4 and 5: to 6/60 s
    EXPECT_EQ(gif.frames[2].delay, 1);
    EXPECT_TRUE(gif.frames[2].canvas == shownPicture(screen_));
}

TEST_F(RecordingTest, SamplesShorterThanACentisecondLeaveTheirTimeToTheNext) {
    Recording recording(file_.string(), 1);
    for (int i = 0; i < 10; ++i) {
        screen_.plot(static_cast<std::int16_t>(i), 0, 1);
        // Each poll is worth half a centisecond, so a frame of its own would have delay 0. Time is
        // carried on until a whole centisecond is reached, and the total still comes to 5.
        recording.beforePoll(PollPurpose::PauseStep, screen_);
    }
    const DecodedGif gif = finish(recording);
    ASSERT_TRUE(gif.valid) << gif.error;
    EXPECT_EQ(gif.totalDelay(), 5);  // 10 polls of 1/200 s
    ASSERT_FALSE(gif.frames.empty());
    EXPECT_TRUE(gif.frames.back().canvas == shownPicture(screen_));
    for (const DecodedFrame& frame : gif.frames)
        EXPECT_GE(frame.delay, 1);
}

TEST_F(RecordingTest, PresentedPicturesLastUntilTheNextPresent) {
    Recording recording(file_.string(), 1);
    const auto start = std::chrono::steady_clock::now();
    recording.presented(screen_, start);
    const std::vector<std::uint32_t> first = shownPicture(screen_);
    screen_.plot(1, 1, 1);
    recording.presented(screen_, start + milliseconds(25));
    screen_.plot(2, 1, 1);
    recording.presented(screen_, start + milliseconds(40));
    recording.presented(screen_, start + milliseconds(70));  // unchanged: lengthens
    screen_.plot(3, 1, 1);
    recording.presented(screen_, start + milliseconds(100));
    const DecodedGif gif = finish(recording);
    ASSERT_TRUE(gif.valid) << gif.error;
    ASSERT_EQ(gif.frames.size(), 4u);
    // The first picture is on show from 0 to 25 ms; its end, 2.5 centiseconds, is cut to 2, and
    // the second picture gets the rest up to 4.
    EXPECT_EQ(gif.frames[0].delay, 2);
    EXPECT_EQ(gif.frames[1].delay, 4 - 2);
    // Shown from 40 to 100 ms: the present at 70 ms brought no new picture and so began no frame.
    EXPECT_EQ(gif.frames[2].delay, 10 - 4);
    EXPECT_EQ(gif.frames[3].delay, 1);
    EXPECT_TRUE(gif.frames[0].canvas == first);
    EXPECT_TRUE(gif.frames[3].canvas == shownPicture(screen_));
}

TEST_F(RecordingTest, AWriteFailureIsReportedAtTheEnd) {
    // A private full-device node (character device 1, 7) in the scratch
    // folder, so that a fault in the writer can only ever replace that node.
    if (geteuid() != 0) GTEST_SKIP() << "only root may make a private device node";
    const fs::path full = file_.string() + ".full";
    ASSERT_EQ(::mknod(full.c_str(), S_IFCHR | 0666, makedev(1, 7)), 0) << std::strerror(errno);
    {
        // The inner block destroys the recording before the node is checked, so whatever its
        // destructor does to the path is covered too.
        Recording recording(full.string(), 1);
        for (int i = 0; i < 200; ++i)
            drawStep(recording);
        std::string error;
        EXPECT_FALSE(recording.finish(screen_, error));
        EXPECT_NE(error.find(full.string()), std::string::npos) << error;
    }
    EXPECT_TRUE(fs::is_character_file(full)) << "the full device was replaced";
    // TearDown removes only file_, so this node has to be deleted here.
    fs::remove(full);
}
}  // namespace

}  // namespace linefigs
