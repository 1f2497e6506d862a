// A long run through many figures and many trips to the menu must keep the
// stack where it was and allocate nothing once it is under way.

#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <new>

#include "app/program.h"
#include "app_test_support.h"

namespace linefigs {

namespace {
std::atomic<std::uint64_t> allocations{0};
}  // namespace

}  // namespace linefigs

// Replacements of the global operators count every allocation.
void* operator new(std::size_t size) {
    linefigs::allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}

namespace linefigs {

namespace {

using namespace apptest;

std::uintptr_t stackMark() {
    volatile char marker = 0;
    // Only the address's value leaves, as a measure of how deep the stack is;
    // the copy is not const because clang follows a const one back to the local.
    auto address = reinterpret_cast<std::uintptr_t>(&marker);
    return address;
}

TEST(ProgramEndurance, ThousandMenuTripsAndTenThousandFiguresKeepStackAndHeapFlat) {
    ScratchDirectory files;
    files.write("str4.DAT", coordinateFileText(tinyCoordinates()));

    // Each trip: a selection, ten figures of that kind (a TriAng figure each
    // goes through the dispatch), Esc during the eleventh's draw pass, and
    // every second trip also a freeze and an Esc in a closing pause.
    constexpr int trips = 1000;
    constexpr std::uint64_t figurePolls = 1522;
    ProgramRun run;
    std::uint64_t poll = 0;
    for (int trip = 0; trip < trips; ++trip) {
        run.platform.key(poll, ch(static_cast<char>('1' + trip % 3)));
        const std::uint64_t start = poll;
        if (trip % 2 == 1) {
            run.platform.key(start + 100, spaceKey).key(start + 110, spaceKey);
            run.platform.key(start + 10 + figurePolls + 1200, escKey);
            run.platform.key(start + 10 + figurePolls + 1210, ch('3'));
        }
        poll = start + 10 * figurePolls + 10 + 20 + 50;
        run.platform.key(poll, escKey);
        poll += 1;
    }
    run.platform.key(poll + 5, escKey);

    const std::uint64_t warmUp = 2 * 10 * figurePolls;
    std::uintptr_t low = UINTPTR_MAX;
    std::uintptr_t high = 0;
    bool outside = false;
    std::uint64_t allocationsAtWarmUp = 0;
    std::uint64_t lastPoll = 0;
    run.platform.observer = [&](std::uint64_t index, PollPurpose) {
        const std::uintptr_t mark = stackMark();
        if (index < warmUp) {
            if (mark < low) low = mark;
            if (mark > high) high = mark;
        } else if (mark < low || mark > high) {
            outside = true;
        }
        if (index == warmUp) allocationsAtWarmUp = allocations.load();
        lastPoll = index;
    };

    const ProgramEnd end = run.go();
    const std::uint64_t allocationsAtEnd = allocations.load();

    EXPECT_EQ(end.kind, EndKind::Normal);
    EXPECT_EQ(lastPoll, poll + 5);
    EXPECT_GT(lastPoll, trips * 10 * figurePolls);
    EXPECT_FALSE(outside) << "the stack grew past the depths of the first trips";
    EXPECT_LT(high - low, 4096u);
    EXPECT_GT(allocationsAtWarmUp, 0u) << "the counting operator new is not in use";
    EXPECT_EQ(allocationsAtEnd, allocationsAtWarmUp);
}

}  // namespace

}  // namespace linefigs
