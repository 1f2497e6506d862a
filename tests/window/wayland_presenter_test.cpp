#include "host/window/wayland_presenter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <vector>

#include "host/window/frame_painter.h"
#include "screen/screen.h"
#include "tests/common/triangle_steps.h"
#include "tests/window/test_compositor.h"

namespace linefigs {

namespace {

// The frame a fresh painter paints of `screen`: what the compositor must show.
std::vector<std::uint32_t> freshFrame(const Screen& screen, WindowSize size) {
    FramePainter painter(false);
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(size.w) * size.h);
    painter.paint(screen, true, pixels.data(), size.w, size.h, size.w);
    return pixels;
}

bool inside(const std::vector<PixelRect>& rects, int x, int y) {
    for (const PixelRect& r : rects) {
        if (x >= r.x && x < r.x + r.w && y >= r.y && y < r.y + r.h) return true;
    }
    return false;
}

// Every pixel in which two frames differ lies in the damage sent with the second.
void expectDamageCovers(const TestCommit& before, const TestCommit& after) {
    ASSERT_EQ(before.pixels.size(), after.pixels.size());
    for (int y = 0; y < after.h; ++y) {
        for (int x = 0; x < after.w; ++x) {
            const std::size_t i = static_cast<std::size_t>(y) * after.w + x;
            if (before.pixels[i] != after.pixels[i]) {
                ASSERT_TRUE(inside(after.damage, x, y)) << x << "," << y << " changed undamaged";
            }
        }
    }
}

// What SDL marks its surfaces with: a tag, and its window's data.
const char* const windowTag = "window";
int windowData = 0;

// A client's pointer on the test's connection, noting the tag and data of
// the surface it came onto.
struct PointerWatch {
    explicit PointerWatch(wl_display* display) : display_(display) {
        wl_registry* registry = wl_display_get_registry(display);
        static constexpr wl_registry_listener listener{
            [](void* data, wl_registry* r, std::uint32_t name, const char* interface,
               std::uint32_t /*version*/) {
                if (std::strcmp(interface, wl_seat_interface.name) == 0) {
                    static_cast<PointerWatch*>(data)->seat_ =
                        static_cast<wl_seat*>(wl_registry_bind(r, name, &wl_seat_interface, 1));
                }
            },
            [](void*, wl_registry*, std::uint32_t) {}};
        wl_registry_add_listener(registry, &listener, this);
        wl_display_roundtrip(display);
        wl_registry_destroy(registry);
        if (seat_ == nullptr) return;
        pointer_ = wl_seat_get_pointer(seat_);
        static constexpr wl_pointer_listener pointerListener{
            [](void* data, wl_pointer*, std::uint32_t, wl_surface* surface, wl_fixed_t,
               wl_fixed_t) {
                auto* self = static_cast<PointerWatch*>(data);
                auto* proxy = reinterpret_cast<wl_proxy*>(surface);
                self->entered = true;
                self->tag = surface != nullptr ? wl_proxy_get_tag(proxy) : nullptr;
                self->data = surface != nullptr ? wl_proxy_get_user_data(proxy) : nullptr;
            },
            [](void*, wl_pointer*, std::uint32_t, wl_surface*) {},
            [](void*, wl_pointer*, std::uint32_t, wl_fixed_t, wl_fixed_t) {},
            [](void*, wl_pointer*, std::uint32_t, std::uint32_t, std::uint32_t, std::uint32_t) {},
            [](void*, wl_pointer*, std::uint32_t, std::uint32_t, wl_fixed_t) {},
            nullptr,
            nullptr,
            nullptr,
            nullptr,
            nullptr};
        wl_pointer_add_listener(pointer_, &pointerListener, this);
        wl_display_roundtrip(display);
    }
    ~PointerWatch() {
        if (pointer_ != nullptr) wl_pointer_destroy(pointer_);
        if (seat_ != nullptr) wl_seat_destroy(seat_);
        wl_display_roundtrip(display_);
    }
    PointerWatch(const PointerWatch&) = delete;
    PointerWatch& operator=(const PointerWatch&) = delete;
    bool bound() const { return pointer_ != nullptr; }

    bool entered = false;
    const char* const* tag = nullptr;
    void* data = nullptr;

  private:
    wl_display* display_;
    wl_seat* seat_ = nullptr;
    wl_pointer* pointer_ = nullptr;
};

struct Fixture {
    TestCompositor compositor;
    WindowSize size{960, 720};
    int scale = 1;
    std::unique_ptr<WindowPresenter> presenter;
    Screen screen;

    explicit Fixture(std::chrono::nanoseconds frameWait = std::chrono::seconds(30),
                     bool subsurfaces = true)
        : compositor(subsurfaces) {
        if (compositor.surface() == nullptr) return;
        auto* window = reinterpret_cast<wl_proxy*>(compositor.surface());
        wl_proxy_set_tag(window, &windowTag);
        wl_proxy_set_user_data(window, &windowData);
        presenter = makeWaylandPresenter(
            compositor.display(), compositor.surface(),
            [this] {
                return WaylandSurfaceSize{size, scale};
            },
            false, frameWait);
        screen.setMode(1, 0);
        screen.setColours(17, 1);
    }
};

std::int64_t areaOf(const std::vector<PixelRect>& rects) {
    std::int64_t sum = 0;
    for (const PixelRect& r : rects)
        sum += static_cast<std::int64_t>(r.w) * r.h;
    return sum;
}

// Each present of a drawing step sends one buffer whose damage is a few boxes
// covering every pixel that changed, hugging the spans of rows the painter
// changed rather than their bounding box, and the compositor then holds what
// a fresh paint of the screen gives, whichever buffer it was painted into.
TEST(WaylandPresenter, DamageIsAFewBoxesAroundTheChangedSpans) {
    Fixture f;
    ASSERT_NE(f.presenter, nullptr) << "the presenter refused the test compositor";
    FramePainter reference(false);
    std::vector<std::uint32_t> referenceFrame(static_cast<std::size_t>(f.size.w) * f.size.h);

    f.presenter->present(f.screen, true);
    reference.paint(f.screen, true, referenceFrame.data(), f.size.w, f.size.h, f.size.w);
    for (int step = 1; step <= 16; ++step) {
        // Shown at once: every present may go out.
        f.compositor.showFrames();
        triangle(f.screen, step, false);
        if (step > 2) triangle(f.screen, step - 2, true);
        f.presenter->present(f.screen, false);
        reference.paint(f.screen, false, referenceFrame.data(), f.size.w, f.size.h, f.size.w);
        const std::span<const PixelRect> expected = reference.spans();

        const std::vector<TestCommit> commits = f.compositor.commits(step + 1);
        ASSERT_EQ(commits.size(), static_cast<std::size_t>(step + 1)) << "step " << step;
        const TestCommit& last = commits.back();
        EXPECT_LE(last.damage.size(), 6u) << "step " << step;
        PixelRect around = expected.front();
        for (const PixelRect& r : expected) {
            const int x1 = std::max(around.x + around.w, r.x + r.w);
            const int y1 = std::max(around.y + around.h, r.y + r.h);
            around = {std::min(around.x, r.x), std::min(around.y, r.y), 0, 0};
            around.w = x1 - around.x;
            around.h = y1 - around.y;
        }
        // Never more than the spans' bounding box, and from the first steps
        // on, whose lines cross, well below it.
        EXPECT_LE(areaOf(last.damage), areaOf({around})) << "step " << step;
        if (step >= 4) {
            EXPECT_LT(areaOf(last.damage) * 2, areaOf({around})) << "step " << step;
        }
        ASSERT_EQ(last.pixels, freshFrame(f.screen, f.size)) << "step " << step;
        expectDamageCovers(commits[commits.size() - 2], last);
        EXPECT_TRUE(last.frameAsked) << "step " << step;
    }
    const std::vector<TestCommit> commits = f.compositor.commits(17);
    EXPECT_EQ(commits.front().damage, (std::vector<PixelRect>{{0, 0, f.size.w, f.size.h}}));
    // The compositor lets go of a buffer when the next comes: two take turns.
    EXPECT_EQ(f.compositor.buffersMade(), 2u);
    EXPECT_TRUE(f.compositor.faults().empty()) << f.compositor.faults().front();
}

TEST(WaylandPresenter, NothingChangedSendsNothing) {
    Fixture f;
    ASSERT_NE(f.presenter, nullptr);
    triangle(f.screen, 3, false);
    f.presenter->present(f.screen, true);
    f.compositor.showFrames();
    f.presenter->present(f.screen, false);
    f.screen.plot(10, 10, static_cast<std::int16_t>(f.screen.pixel(10, 10)));
    f.presenter->present(f.screen, false);
    EXPECT_EQ(f.compositor.commits(1).size(), 1u);
}

// A present waits for the compositor to show the frame before it, so no
// commit comes while a frame is outstanding; the compositor here shows each
// frame a little after it came.
TEST(WaylandPresenter, AFrameWaitsUntilTheOneBeforeWasShown) {
    Fixture f;
    ASSERT_NE(f.presenter, nullptr);
    f.compositor.showFramesAfter(std::chrono::milliseconds(5));
    f.presenter->present(f.screen, true);
    for (int step = 1; step <= 6; ++step) {
        triangle(f.screen, step, false);
        f.presenter->present(f.screen, false);
    }
    const std::vector<TestCommit> commits = f.compositor.commits(7);
    ASSERT_EQ(commits.size(), 7u);
    for (std::size_t i = 0; i < commits.size(); ++i) {
        EXPECT_FALSE(commits[i].frameOutstanding) << "commit " << i;
        EXPECT_TRUE(commits[i].frameAsked) << "commit " << i;
    }
    EXPECT_EQ(commits.back().pixels, freshFrame(f.screen, f.size));
}

// A compositor that never shows the surface (hidden) never says so: after
// one wait in vain, presents go out without waiting, and ask for no further
// frame while the first is outstanding; once shown, frames are asked for again.
TEST(WaylandPresenter, AHiddenSurfaceStillGetsEveryPresent) {
    Fixture f(std::chrono::milliseconds(1));
    ASSERT_NE(f.presenter, nullptr);
    f.presenter->present(f.screen, true);
    for (int step = 1; step <= 4; ++step) {
        // Presents some time apart, as in a run: the buffer let go at one
        // commit is free again at the next.
        f.compositor.commits(static_cast<std::size_t>(step));
        triangle(f.screen, step, false);
        f.presenter->present(f.screen, false);
    }
    std::vector<TestCommit> commits = f.compositor.commits(5);
    ASSERT_EQ(commits.size(), 5u);
    EXPECT_TRUE(commits[0].frameAsked);
    for (std::size_t i = 1; i < commits.size(); ++i)
        EXPECT_FALSE(commits[i].frameAsked) << "commit " << i;
    EXPECT_EQ(commits.back().pixels, freshFrame(f.screen, f.size));

    f.compositor.showFrames();
    triangle(f.screen, 5, false);
    f.presenter->present(f.screen, false);
    commits = f.compositor.commits(6);
    ASSERT_EQ(commits.size(), 6u);
    EXPECT_TRUE(commits.back().frameAsked);
}

// While the compositor holds every buffer the presenter may make (it makes
// a few more after a wait in vain), presents send nothing and write into
// none of them; once it lets go, the next present sends all that changed
// meanwhile, and the frame is whole and right.
TEST(WaylandPresenter, HeldBuffersAreNotWrittenAndTheNextFrameCatchesUp) {
    Fixture f(std::chrono::milliseconds(1));
    ASSERT_NE(f.presenter, nullptr);
    f.compositor.setRelease(TestCompositor::Release::WhenTold);
    f.presenter->present(f.screen, true);
    for (int step = 1; step <= 8; ++step) {
        triangle(f.screen, step, false);
        f.presenter->present(f.screen, false);
    }
    std::vector<TestCommit> commits = f.compositor.commits(3);
    const std::size_t sent = commits.size();
    EXPECT_EQ(f.compositor.buffersMade(), sent) << "a buffer held was sent again";
    EXPECT_GE(sent, 3u);
    EXPECT_LT(sent, 9u) << "every present made a buffer of its own";
    const TestCommit before = commits.back();

    f.compositor.releaseHeld();
    triangle(f.screen, 9, false);
    f.presenter->present(f.screen, false);
    commits = f.compositor.commits(sent + 1);
    ASSERT_EQ(commits.size(), sent + 1);
    EXPECT_EQ(commits.back().pixels, freshFrame(f.screen, f.size));
    expectDamageCovers(before, commits.back());
    f.compositor.releaseHeld();
    EXPECT_TRUE(f.compositor.faults().empty()) << f.compositor.faults().front();
}

// A new size is sent whole, in a buffer of that size, and the window's own
// surface gets a buffer of that size under it.
TEST(WaylandPresenter, ANewSizeIsSentWhole) {
    Fixture f;
    ASSERT_NE(f.presenter, nullptr);
    triangle(f.screen, 4, false);
    f.presenter->present(f.screen, true);
    f.compositor.showFrames();
    f.size = {1200, 720};
    f.presenter->present(f.screen, true);
    const std::vector<TestCommit> commits = f.compositor.commits(2);
    ASSERT_EQ(commits.size(), 2u);
    EXPECT_EQ(commits[1].w, 1200);
    EXPECT_EQ(commits[1].damage, (std::vector<PixelRect>{{0, 0, 1200, 720}}));
    EXPECT_EQ(commits[1].pixels, freshFrame(f.screen, f.size));
    // The window's surface is committed again with the new size, with its
    // point of a buffer.
    const std::vector<TestCommit> given = f.compositor.givenCommits();
    ASSERT_EQ(given.size(), 2u);
    EXPECT_EQ(given[1].w, 1);
    EXPECT_EQ(given[1].h, 1);
}

// The picture goes on a subsurface of the window's surface, which commits at
// once and passes for the window's surface where the pointer comes (SDL knows
// its surfaces by their tag and data). The window's surface gets one point of
// a buffer, so the compositor copies nothing of it under the picture, and is
// committed only when the size changes: whatever its owner damages there (SDL
// damages all of it whenever a frame of it was shown) would otherwise have
// the compositor draw the whole window again at each present.
TEST(WaylandPresenter, ThePictureIsOnASubsurfaceAndTheWindowSurfaceWaits) {
    Fixture f;
    ASSERT_NE(f.presenter, nullptr);
    f.presenter->present(f.screen, true);
    for (int step = 1; step <= 8; ++step) {
        f.compositor.commits(static_cast<std::size_t>(step));
        f.compositor.showFrames();
        // What SDL does to its own surface between presents.
        wl_surface_damage_buffer(f.compositor.surface(), 0, 0, f.size.w, f.size.h);
        triangle(f.screen, step, false);
        f.presenter->present(f.screen, false);
    }
    const TestSubsurface sub = f.compositor.subsurface();
    EXPECT_TRUE(sub.exists);
    EXPECT_TRUE(sub.desync);
    EXPECT_EQ(sub.x, 0);
    EXPECT_EQ(sub.y, 0);
    const std::vector<TestCommit> commits = f.compositor.commits(9);
    ASSERT_EQ(commits.size(), 9u);
    EXPECT_EQ(commits.back().pixels, freshFrame(f.screen, f.size));
    std::vector<TestCommit> given = f.compositor.givenCommits();
    ASSERT_EQ(given.size(), 1u) << "the window's surface was committed at a drawing step's present";
    EXPECT_EQ(given[0].w, 1);
    EXPECT_EQ(given[0].h, 1);
    // A whole present (a new figure, an exposed window) commits it again,
    // with the buffer it has.
    f.compositor.showFrames();
    f.presenter->present(f.screen, true);
    given = f.compositor.givenCommits();
    ASSERT_EQ(given.size(), 2u);
    EXPECT_TRUE(given[1].pixels.empty()) << "a whole present sent the window's surface a buffer";

    // As SDL does, a pointer on the window's connection, told where it came.
    PointerWatch watch(f.compositor.display());
    ASSERT_TRUE(watch.bound()) << "the test compositor offered no pointer";
    f.compositor.pointerEntersPicture();
    wl_display_roundtrip(f.compositor.display());
    EXPECT_TRUE(watch.entered);
    EXPECT_EQ(watch.tag, &windowTag) << "the picture's surface does not pass for the window's";
    EXPECT_EQ(watch.data, &windowData);
    EXPECT_TRUE(f.compositor.faults().empty()) << f.compositor.faults().front();
}

// On an output of doubled pixels the window's surface has a buffer scale of
// 2, and the picture's surface must have the same, or it would show twice
// the window's size.
TEST(WaylandPresenter, ThePictureHasTheWindowsBufferScale) {
    Fixture f;
    ASSERT_NE(f.presenter, nullptr);
    f.size = {1920, 1440};
    f.scale = 2;
    f.presenter->present(f.screen, true);
    std::vector<TestCommit> commits = f.compositor.commits(1);
    ASSERT_EQ(commits.size(), 1u);
    EXPECT_EQ(commits[0].scale, 2);
    EXPECT_EQ(commits[0].w, 1920);
    // A buffer's size is a whole multiple of its scale: the window's point
    // is two pixels across.
    ASSERT_EQ(f.compositor.givenCommits().size(), 1u);
    EXPECT_EQ(f.compositor.givenCommits()[0].w, 2);
    f.compositor.showFrames();
    f.size = {960, 720};
    f.scale = 1;
    f.presenter->present(f.screen, true);
    commits = f.compositor.commits(2);
    ASSERT_EQ(commits.size(), 2u);
    EXPECT_EQ(commits[1].scale, 1);
    EXPECT_EQ(f.compositor.givenCommits().size(), 2u);
}

// A compositor without subsurfaces gets the picture on the window's surface,
// with the same damage.
TEST(WaylandPresenter, WithoutSubsurfacesThePictureGoesOnTheWindowSurface) {
    Fixture f(std::chrono::seconds(30), false);
    ASSERT_NE(f.presenter, nullptr);
    f.presenter->present(f.screen, true);
    f.compositor.showFrames();
    triangle(f.screen, 5, false);
    f.presenter->present(f.screen, false);
    const std::vector<TestCommit> commits = f.compositor.givenCommits();
    ASSERT_EQ(commits.size(), 2u);
    expectDamageCovers(commits[0], commits[1]);
    EXPECT_LE(commits[1].damage.size(), 6u);
    EXPECT_EQ(commits[1].pixels, freshFrame(f.screen, f.size));
    EXPECT_FALSE(f.compositor.subsurface().exists);
}

}  // namespace

}  // namespace linefigs
