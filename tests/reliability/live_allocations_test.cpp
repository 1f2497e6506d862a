#include "tests/reliability/live_allocations.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <memory>
#include <new>
#include <string>

namespace linefigs {

namespace {
std::atomic<std::int64_t> live{0};

void* allocate(std::size_t size) {
    void* p = std::malloc(size == 0 ? 1 : size);
    if (p == nullptr) throw std::bad_alloc();
    live.fetch_add(1, std::memory_order_relaxed);
    return p;
}

void release(void* p) noexcept {
    if (p == nullptr) return;
    live.fetch_sub(1, std::memory_order_relaxed);
    std::free(p);
}
}  // namespace

std::int64_t liveAllocations() {
    return live.load(std::memory_order_relaxed);
}

}  // namespace linefigs

// Every form of the plain and nothrow operators, so that no block is taken by
// one allocator and given back to another; replacements live at global scope.
void* operator new(std::size_t size) {
    return linefigs::allocate(size);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    try {
        return linefigs::allocate(size);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}
void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept {
    return operator new(size, tag);
}
void operator delete(void* p, const std::nothrow_t&) noexcept {
    linefigs::release(p);
}
void operator delete[](void* p, const std::nothrow_t&) noexcept {
    linefigs::release(p);
}
void* operator new[](std::size_t size) {
    return linefigs::allocate(size);
}
void operator delete(void* p) noexcept {
    linefigs::release(p);
}
void operator delete[](void* p) noexcept {
    linefigs::release(p);
}
void operator delete(void* p, std::size_t) noexcept {
    linefigs::release(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    linefigs::release(p);
}

namespace linefigs {

// The soak's leak check rests on this counter, so it must see the blocks.
TEST(LiveAllocations, CountsBlocksUntilTheyAreGivenBack) {
    const std::int64_t before = liveAllocations();
    auto one = std::make_unique<int>(1);
    auto text = std::make_unique<std::string>(100, 'x');
    EXPECT_EQ(liveAllocations(), before + 3);
    one.reset();
    text.reset();
    EXPECT_EQ(liveAllocations(), before);
}

}  // namespace linefigs
