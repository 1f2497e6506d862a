// Floods of keys and break requests: the queue keeps what fits, drops the
// rest, and the run goes on as if only the kept keys had been typed.

#include <gtest/gtest.h>

#include <csignal>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/program.h"
#include "host/process/signals.h"
#include "screen/screen.h"
#include "support/keyboard.h"
#include "tests/common/png_image.h"
#include "tests/reliability/child_process.h"
#include "tests/reliability/run_directory.h"
#include "tests/reliability/scripted_platform.h"

namespace linefigs {

namespace {

struct FloodRun {
    ProgramEnd end;
    std::uint64_t accepted = 0;
    std::uint64_t dropped = 0;
    std::uint64_t drawingAfterFlood = 0;
    std::uint64_t polls = 0;
    std::size_t waitingAtLastPoll = 0;
    std::vector<std::uint8_t> pixels;
};

// Chooses Line figures at the first poll; at `floodPoll` pushes `floodKeys`
// copies of `key` (none when 0) and as many break requests; stops at `polls`.
FloodRun runWithFlood(std::uint64_t floodPoll, int floodKeys, Key key, std::uint64_t polls) {
    RunDirectory dir;
    dir.writeGoodCoordinates();
    dir.enter();
    Screen screen;
    Keyboard keyboard;
    FloodRun run;
    ScriptedPlatform platform({12, 0, 30, 0}, [&](std::uint64_t poll, PollPurpose purpose) {
        if (poll == polls) return false;
        if (poll == 0) keyboard.push({'1', 0});
        if (poll == floodPoll) {
            for (int i = 0; i < floodKeys; ++i) {
                if (keyboard.push(key)) {
                    ++run.accepted;
                } else {
                    ++run.dropped;
                }
                keyboard.requestBreak();
            }
        }
        if (poll > floodPoll && purpose == PollPurpose::DrawingStep) ++run.drawingAfterFlood;
        run.waitingAtLastPoll = keyboard.waiting();
        return true;
    });
    run.end = runProgram(platform, screen, keyboard);
    run.polls = platform.polls();
    run.pixels.assign(screen.pixels(), screen.pixels() + screen.width() * Screen::height);
    return run;
}

TEST(KeyFlood, KeysBeyondTheQueueAreDroppedAndTheRunGoesOn) {
    const Key stray{'x', 0};
    const FloodRun flood = runWithFlood(100, 5000, stray, 3000);
    ASSERT_EQ(flood.end.kind, EndKind::Stopped) << flood.end.report;
    EXPECT_EQ(flood.polls, 3001u);
    EXPECT_EQ(flood.accepted, Keyboard::capacity);
    EXPECT_EQ(flood.dropped, 5000 - Keyboard::capacity);
    EXPECT_EQ(flood.waitingAtLastPoll, 0u) << "the kept keys were never polled";
    EXPECT_GT(flood.drawingAfterFlood, 2 * 361u);

    // Stray keys and break requests change nothing in the drawing: the flooded
    // run ends on the same picture as a quiet one.
    const FloodRun quiet = runWithFlood(100, 0, stray, 3000);
    ASSERT_EQ(quiet.end.kind, EndKind::Stopped);
    EXPECT_TRUE(flood.pixels == quiet.pixels);
}

TEST(KeyFlood, AFloodOfSpacesFreezesAndThawsWithoutLosingTheRun) {
    // 256 spaces kept: 128 freezes, each thawed by the next space.
    const FloodRun flood = runWithFlood(100, 5000, {' ', 0}, 4000);
    ASSERT_EQ(flood.end.kind, EndKind::Stopped) << flood.end.report;
    EXPECT_EQ(flood.accepted, Keyboard::capacity);
    EXPECT_EQ(flood.waitingAtLastPoll, 0u);
    EXPECT_GT(flood.drawingAfterFlood, 2 * 361u);
}

// The same through the binary: a headless script that puts five thousand keys
// and break requests before one poll ends on the picture of a quiet run.
TEST(KeyFlood, ThroughTheBinaryAFloodChangesNothingButTheKeysKept) {
    const std::string bin = linefigsBinary();
    RunDirectory dir;
    dir.writeGoodCoordinates();
    auto run = [&](int floodKeys) {
        std::vector<std::string> argv = {bin,
                                         "--backend",
                                         "headless",
                                         "-C",
                                         dir.path(),
                                         "--polls",
                                         "2000",
                                         "--start-time",
                                         "12:00:30",
                                         "--screenshot",
                                         (dir / "shot.png").string(),
                                         "--key",
                                         "0:1"};
        for (int i = 0; i < floodKeys; ++i) {
            argv.insert(argv.end(), {"--key", i % 2 == 0 ? "50:x" : "50:break"});
        }
        const ChildResult child = runChild(argv, (dir / "stderr.txt").string());
        EXPECT_FALSE(child.timedOut);
        EXPECT_EQ(child.status, 0) << child.standardError;
        EXPECT_EQ(child.standardError, "");
        return readPng((dir / "shot.png").string());
    };
    const std::optional<RgbImage> flooded = run(10000);
    const std::optional<RgbImage> quiet = run(0);
    ASSERT_TRUE(flooded && quiet);
    EXPECT_TRUE(*flooded == *quiet);
}

// The interactive backends' SIGINT handler: however many arrive between two
// polls, the next poll reports one break, and queued keys are neither lost
// nor repeated.
TEST(BreakStorm, ManySigintsBetweenPollsAreReportedOnce) {
    Keyboard keyboard;
    installSignalHandlers(keyboard);
    const std::string typed = "ab1 ";
    for (char c : typed)
        keyboard.push({static_cast<std::uint8_t>(c), 0});
    for (int i = 0; i < 10000; ++i)
        std::raise(SIGINT);

    std::string seen;
    for (int i = 0; i < 10; ++i)
        seen += keyboard.poll().view();
    for (int i = 0; i < 1000; ++i)
        std::raise(SIGINT);
    const KeyString afterSecondStorm = keyboard.poll();
    const KeyString quiet = keyboard.poll();
    removeSignalHandlers();

    EXPECT_EQ(seen, "\x03" + typed);
    EXPECT_EQ(afterSecondStorm, KeyString::character(3));
    EXPECT_TRUE(quiet.empty());
}

}  // namespace

}  // namespace linefigs
