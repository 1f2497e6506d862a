// A long run of the figure program with random keys at random polls: memory
// and stack must stay flat however many figures and menu trips it makes.
// LINEFIGS_SOAK_FIGURES sets the length (scripts/soak runs 100000 and more).

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <random>
#include <string>

#include "app/program.h"
#include "screen/screen.h"
#include "support/keyboard.h"
#include "tests/reliability/live_allocations.h"
#include "tests/reliability/run_directory.h"
#include "tests/reliability/scripted_platform.h"

namespace linefigs {

namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool sanitized = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool sanitized = true;
#else
constexpr bool sanitized = false;
#endif
#else
constexpr bool sanitized = false;
#endif

// Drawing-step polls of one whole figure: the draw pass and the erase pass.
constexpr std::uint64_t stepsPerFigure = 2 * 361;

std::uint64_t envNumber(const char* name, std::uint64_t fallback) {
    const char* text = std::getenv(name);
    return text != nullptr && *text != 0 ? std::strtoull(text, nullptr, 10) : fallback;
}

// kB values of /proc/self/status.
long statusKb(const std::string& field) {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind(field + ":", 0) == 0) return std::stol(line.substr(field.size() + 1));
    }
    return -1;
}

struct Snapshot {
    std::uint64_t figures = 0;
    long rssKb = 0;
    long hwmKb = 0;
    std::int64_t liveBlocks = 0;
    std::uintptr_t stackDepth = 0;
};

Snapshot snapshot(std::uint64_t figures, std::uintptr_t depth) {
    return {figures, statusKb("VmRSS"), statusKb("VmHWM"), liveAllocations(), depth};
}

void print(const char* when, const Snapshot& s) {
    std::printf(
        "soak %-5s figures %8llu  VmRSS %7ld kB  VmHWM %7ld kB  live blocks %6lld  "
        "stack depth %6llu bytes\n",
        when, static_cast<unsigned long long>(s.figures), s.rssKb, s.hwmKb,
        static_cast<long long>(s.liveBlocks), static_cast<unsigned long long>(s.stackDepth));
}

// Feeds random keys: while figures are drawn, now and then space, Esc (a trip
// to the menu or the selection wait), a break request or a stray key; while a
// key is awaited, digits, space and stray keys but never Esc, which would end
// the run. A key is pushed only into an empty queue, so this very poll takes it.
class SoakDriver {
  public:
    SoakDriver(Keyboard& keyboard, std::uint64_t seed, std::uint64_t figures,
               const std::uintptr_t& stackBase)
        : keyboard_(keyboard), random_(seed), target_(figures), stackBase_(stackBase) {}

    bool onPoll(PollPurpose purpose) {
        const auto here = reinterpret_cast<std::uintptr_t>(__builtin_frame_address(0));
        const std::uintptr_t depth = stackBase_ - here;
        maxDepth_ = std::max(maxDepth_, depth);
        if (figures() < std::max<std::uint64_t>(1, target_ / 10)) earlyMaxDepth_ = maxDepth_;

        if (purpose == PollPurpose::DrawingStep) ++drawingSteps_;
        if (figures() == 1 && !started_) {
            started_ = true;
            start_ = snapshot(figures(), depth);
        }
        if (figures() >= target_) {
            end_ = snapshot(figures(), depth);
            return false;
        }
        if (keyboard_.waiting() == 0) feed(purpose);
        return true;
    }

    std::uint64_t figures() const { return drawingSteps_ / stepsPerFigure; }
    std::uint64_t trips() const { return trips_; }
    std::uint64_t breaks() const { return breaks_; }
    std::uint64_t keys() const { return keys_; }
    std::uintptr_t maxDepth() const { return maxDepth_; }
    std::uintptr_t earlyMaxDepth() const { return earlyMaxDepth_; }
    const Snapshot& start() const { return start_; }
    const Snapshot& end() const { return end_; }

  private:
    void feed(PollPurpose purpose) {
        std::uniform_int_distribution<int> percent(0, 99);
        if (purpose == PollPurpose::Waiting) {
            if (random_() % 16 != 0) return;
            const int p = percent(random_);
            if (p < 45) {
                push({static_cast<std::uint8_t>('1' + p % 3), 0});
            } else if (p < 70) {
                push({' ', 0});
            } else if (p < 80) {
                requestBreak();
            } else if (p < 90) {
                push({'x', 0});
            } else {
                push({0, 59});  // F1
            }
            return;
        }
        if (random_() % 4000 != 0) return;
        const int p = percent(random_);
        if (p < 30) {
            push({27, 0});
            ++trips_;
        } else if (p < 50) {
            push({' ', 0});
        } else if (p < 70) {
            requestBreak();
        } else if (p < 85) {
            push({static_cast<std::uint8_t>('0' + p % 10), 0});
        } else {
            push({0, static_cast<std::uint8_t>(59 + p % 10)});  // F1-F10
        }
    }

    void push(Key key) {
        ASSERT_TRUE(keyboard_.push(key));
        ++keys_;
    }
    void requestBreak() {
        keyboard_.requestBreak();
        ++breaks_;
    }

    Keyboard& keyboard_;
    std::mt19937_64 random_;
    std::uint64_t target_;
    const std::uintptr_t& stackBase_;
    std::uint64_t drawingSteps_ = 0;
    std::uint64_t trips_ = 0;
    std::uint64_t breaks_ = 0;
    std::uint64_t keys_ = 0;
    std::uintptr_t maxDepth_ = 0;
    std::uintptr_t earlyMaxDepth_ = 0;
    bool started_ = false;
    Snapshot start_;
    Snapshot end_;
};

// The stack is measured from this frame down, so the depth is that of the
// program's own frames (and the hooks it calls) alone.
[[gnu::noinline]] ProgramEnd runMeasured(Platform& platform, Screen& screen, Keyboard& keyboard,
                                         std::uintptr_t& base) {
    base = reinterpret_cast<std::uintptr_t>(__builtin_frame_address(0));
    return runProgram(platform, screen, keyboard);
}

TEST(Soak, RandomKeysOverThousandsOfFiguresKeepMemoryAndStackFlat) {
    const std::uint64_t figures = envNumber("LINEFIGS_SOAK_FIGURES", 3000);
    const std::uint64_t seed = envNumber("LINEFIGS_SOAK_SEED", 8);
    RunDirectory dir;
    dir.writeGoodCoordinates();
    dir.enter();

    Screen screen;
    Keyboard keyboard;
    std::uintptr_t base = 0;
    SoakDriver driver(keyboard, seed, figures, base);
    TimeOfDay start{12, 0, static_cast<int>(seed % 60), 0};
    ScriptedPlatform platform(start, [&](std::uint64_t poll, PollPurpose purpose) {
        // The menu's first poll: choose a kind to start drawing.
        if (poll == 0) keyboard.push({'1', 0});
        return driver.onPoll(purpose);
    });
    const ProgramEnd end = runMeasured(platform, screen, keyboard, base);
    dir.leave();

    print("start", driver.start());
    print("end", driver.end());
    std::printf(
        "soak: %llu polls, %llu figures, %llu trips to the menu or selection wait, "
        "%llu keys, %llu break requests, deepest stack %llu bytes\n",
        static_cast<unsigned long long>(platform.polls()),
        static_cast<unsigned long long>(driver.figures()),
        static_cast<unsigned long long>(driver.trips()),
        static_cast<unsigned long long>(driver.keys()),
        static_cast<unsigned long long>(driver.breaks()),
        static_cast<unsigned long long>(driver.maxDepth()));

    ASSERT_EQ(end.kind, EndKind::Stopped) << end.report;
    EXPECT_GE(driver.figures(), figures);
    EXPECT_GE(driver.trips(), figures / 50) << "too few trips to the menu to show anything";
    // Nothing is kept per figure or per trip.
    EXPECT_LE(driver.end().liveBlocks, driver.start().liveBlocks);
    // No frame is left behind by a trip: the deepest stack of the whole run is
    // the deepest of its first tenth.
    EXPECT_LE(driver.maxDepth(), driver.earlyMaxDepth() + 4096);
    if (!sanitized) {
        EXPECT_LE(driver.end().rssKb, driver.start().rssKb + 4096);
    }
}

}  // namespace

}  // namespace linefigs
