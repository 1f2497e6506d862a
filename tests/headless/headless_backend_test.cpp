/*
 * Drives the headless backend directly, without running the program, and checks its clock,
 * scripted keys, stopping point and exit status. A test fills HostOptions, builds a Headless from
 * it, then plays the program's part: beforePoll() first, which may queue keys and says whether to
 * go on, then keyboard.poll() to take one. finish(), where a test calls it, turns the way the run
 * ended into a status and may write the screenshot.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <random>

#include "host/backend.h"
#include "screen/screen.h"
#include "support/keyboard.h"

namespace linefigs {

namespace {

struct Headless {
    explicit Headless(HostOptions o) : options(std::move(o)) {
        screen.setMode(1, 0);
        backend = makeHeadlessBackend(options, screen, keyboard);
    }
    HostOptions options;
    Screen screen;
    Keyboard keyboard;
    // Declared last, so it is destroyed before the options, screen and keyboard it was made from.
    std::unique_ptr<Backend> backend;
};

ScriptedKey scripted(std::uint64_t poll, std::uint8_t character, bool isBreak = false) {
    return {poll, {character, 0}, isBreak};
}

// Makes up a name only; nothing is created, so a file found there later was written by the code
// under test.
std::filesystem::path scratchFile(const char* name) {
    std::random_device entropy;
    return std::filesystem::temp_directory_path() /
           ("linefigs-headless-" + std::to_string(entropy()) + "-" + name);
}

TEST(HeadlessBackend, ReadsTheGivenStartTime) {
    HostOptions options;
    options.startTime = TimeOfDay{12, 0, 37, 25};
    Headless h(options);
    const TimeOfDay t = h.backend->timeOfDay();
    EXPECT_EQ(t.hours, 12);
    EXPECT_EQ(t.seconds, 37);
    EXPECT_EQ(t.hundredths, 25);
}

TEST(HeadlessBackend, QueuesEachKeyJustBeforeItsPoll) {
    HostOptions options;
    // Polls 0 and 1 give "3" and nothing. Poll 2 queues a and b but takes only a; at poll 3 the
    // break goes ahead of b, which leaves b for poll 4 and c for poll 5.
    options.keys = {scripted(0, '3'), scripted(2, 'a'), scripted(2, 'b'), scripted(3, 0, true),
                    scripted(3, 'c')};
    options.polls = 100;
    Headless h(options);
    std::vector<std::string> seen;
    for (int poll = 0; poll < 6; ++poll) {
        ASSERT_TRUE(h.backend->beforePoll(PollPurpose::DrawingStep));
        seen.emplace_back(h.keyboard.poll().view());
    }
    // Two keys at one poll: the second waits for the next poll, behind a break.
    const std::vector<std::string> expected = {"3", "", "a", "\x03", "b", "c"};
    EXPECT_EQ(seen, expected);
}

TEST(HeadlessBackend, StopsWhenAboutToMakeTheGivenPoll) {
    for (std::uint64_t polls : {0u, 1u, 362u}) {
        HostOptions options;
        options.polls = polls;
        Headless h(options);
        std::uint64_t made = 0;
        // With polls at 0 the first call already returns false, so made stays 0.
        while (h.backend->beforePoll(PollPurpose::Waiting)) {
            h.keyboard.poll();
            ++made;
        }
        EXPECT_EQ(made, polls);
        EXPECT_EQ(h.backend->finish({EndKind::Stopped, {}, {}}), 0);
    }
}

TEST(HeadlessBackend, AUsedUpScriptStopsTheFirstWaitWithNothingToCome) {
    HostOptions options;
    options.keys = {scripted(1, '1'), scripted(3, 'x')};
    Headless h(options);
    EXPECT_TRUE(h.backend->beforePoll(PollPurpose::Waiting));  // a key is still to come
    h.keyboard.poll();
    EXPECT_TRUE(h.backend->beforePoll(PollPurpose::Waiting));  // key 1 is queued now
    h.keyboard.poll();
    EXPECT_TRUE(h.backend->beforePoll(PollPurpose::DrawingStep));
    // Calls to beforePoll() are counted, not keys taken: this is the fourth, number 3, though no
    // keyboard.poll() followed number 2.
    EXPECT_TRUE(h.backend->beforePoll(PollPurpose::Waiting));    // x queued here
    EXPECT_TRUE(h.backend->beforePoll(PollPurpose::PauseStep));  // x still waits
    h.keyboard.poll();
    EXPECT_TRUE(h.backend->beforePoll(PollPurpose::DrawingStep));  // drawing goes on
    EXPECT_FALSE(h.backend->beforePoll(PollPurpose::Waiting));
    // Status 2 tells a used-up script from the 0 of a run that reached its polls limit.
    EXPECT_EQ(h.backend->finish({EndKind::Stopped, {}, {}}), 2);
}

TEST(HeadlessBackend, ExitStatusAndScreenshotByHowTheRunEnded) {
    struct Case {
        EndKind kind;
        int status;
        bool shot;
    };
    const Case cases[] = {
        {EndKind::Normal, 0, false},
        {EndKind::Error, 1, true},
        {EndKind::Stopped, 0, true},
    };
    for (const Case& c : cases) {
        HostOptions options;
        options.polls = 0;
        options.screenshot = scratchFile("shot.png").string();
        Headless h(options);
        EXPECT_EQ(h.backend->finish({c.kind, {}, {}}), c.status) << int(c.kind);
        EXPECT_EQ(std::filesystem::exists(options.screenshot), c.shot) << int(c.kind);
        std::filesystem::remove(options.screenshot);
    }
}

TEST(HeadlessBackend, AScreenshotThatCannotBeWrittenFailsTheRun) {
    HostOptions options;
    options.polls = 0;
    // scratchFile() makes no folder, so the shot's parent is missing and the write has to fail.
    options.screenshot = (scratchFile("missing-dir") / "shot.png").string();
    Headless h(options);
    EXPECT_EQ(h.backend->finish({EndKind::Stopped, {}, {}}), 1);
    // An error keeps its own status.
    EXPECT_EQ(h.backend->finish({EndKind::Error, "x", {}}), 1);
}

}  // namespace

}  // namespace linefigs
