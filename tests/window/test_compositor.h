/*
 * Runs a Wayland server and its client in one process, joined by a socket pair. Requests from the
 * client arrive on the server's thread through tables of functions, gather in a Surface, and are
 * turned by commit() into a TestCommit for the test to read. Orders from the test travel the other
 * way: run() queues a task, wakes the server's event loop through an eventfd and waits until the
 * task is done. What both threads touch is guarded by one mutex, and the rest belongs to the
 * server's thread once that has started. The reading methods make a roundtrip first, so requests
 * sent earlier on the connection are already handled.
 */
#pragma once

// A compositor of the fewest requests, on a thread of its own, for the
// Wayland presenter's tests: wl_shm as libwayland-server offers it, a
// wl_compositor whose surfaces record each commit (the damage, a copy of the
// buffer, whether a frame was asked for) and, unless told not to offer it, a
// wl_subcompositor. The surface it makes first is the test's own (the
// window's, as SDL's would be). The test decides when frames are shown and
// when buffers are let go; a buffer the presenter writes into while the
// compositor holds it is noted as a fault.

#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>
#include <wayland-client.h>
#include <wayland-server.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <cstring>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "host/presenting/picture_layout.h"

namespace linefigs {

// One commit as the compositor saw it. A commit without a newly attached buffer leaves `w` and `h`
// at 0 and `pixels` empty, which tells it from one that sent a picture.
struct TestCommit {
    std::vector<PixelRect> damage;
    int w = 0;
    int h = 0;
    std::vector<std::uint32_t> pixels;
    int scale = 1;  // the surface's buffer scale
    bool frameAsked = false;
    // A frame asked for before was not yet shown when this came.
    bool frameOutstanding = false;
};

// What became of a subsurface of the test's surface.
struct TestSubsurface {
    bool exists = false;
    // False at first, as the protocol starts a subsurface synchronised; the last set_sync or
    // set_desync decides.
    bool desync = false;
    // Noted as soon as the client asks, without waiting for the parent's commit that would apply
    // it.
    int x = 0;
    int y = 0;
};

// The public methods are for the test's thread. Calling one that goes through run() from the
// compositor's own thread would hang, as it would wait for a task that this very thread has to
// run.
class TestCompositor {
  public:
    // With OnNextCommit a held buffer is let go when its surface commits another; with WhenTold it
    // stays held until releaseHeld().
    enum class Release { OnNextCommit, WhenTold };

    // The order matters: the globals and the wake source are set up before the thread starts,
    // since libwayland's event loop may not be touched by two threads at once. When a step fails,
    // surface() stays null, which is how a caller can tell.
    explicit TestCompositor(bool subsurfaces = true) : subsurfaces_(subsurfaces) {
        server_ = wl_display_create();
        wl_display_init_shm(server_);
        // Version 4 is the first with damage_buffer, the request that the damage is recorded from.
        wl_global_create(server_, &wl_compositor_interface, 4, this, bindCompositor);
        // Left out, the registry does not list it, so a client sees a compositor that has no
        // subsurfaces.
        if (subsurfaces)
            wl_global_create(server_, &wl_subcompositor_interface, 1, this, bindSubcompositor);
        wl_global_create(server_, &wl_seat_interface, 1, this, bindSeat);
        int fds[2];
        // A connected pair needs no socket name in the file system. The server's client object
        // takes over the first end, the client's display the second.
        if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, fds) != 0) return;
        wl_client_create(server_, fds[0]);
        // Not blocking, so that a read with nothing to fetch returns at once and cannot stall the
        // event loop.
        wake_ = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
        wakeSource_ = wl_event_loop_add_fd(wl_display_get_event_loop(server_), wake_,
                                           WL_EVENT_READABLE, onWake, this);
        thread_ = std::thread([this] { wl_display_run(server_); });
        client_ = wl_display_connect_to_fd(fds[1]);
        if (client_ == nullptr) return;
        wl_registry* registry = wl_display_get_registry(client_);
        // Static because libwayland keeps the pointer to the listener, not a copy of its
        // functions.
        static constexpr wl_registry_listener listener{
            [](void* data, wl_registry* r, std::uint32_t name, const char* interface,
               std::uint32_t /*version*/) {
                if (std::strcmp(interface, wl_compositor_interface.name) == 0) {
                    static_cast<TestCompositor*>(data)->compositor_ = static_cast<wl_compositor*>(
                        wl_registry_bind(r, name, &wl_compositor_interface, 4));
                }
            },
            [](void*, wl_registry*, std::uint32_t) {}};
        wl_registry_add_listener(registry, &listener, this);
        // The globals are announced during this roundtrip, and the listener binds the compositor
        // as it hears of it.
        wl_display_roundtrip(client_);
        wl_registry_destroy(registry);
        // Made before any other client of this connection can ask for a surface, so the compositor
        // takes it for the test's own.
        if (compositor_ != nullptr) surface_ = wl_compositor_create_surface(compositor_);
        // Waits until the server has made the surface, so that it is known there before the
        // constructor returns.
        wl_display_roundtrip(client_);
    }

    // Whatever uses display() or surface() must be gone by now. The client's side is taken down
    // first while the server still runs, then the loop is ended and joined, and then the server is
    // freed from this thread.
    ~TestCompositor() {
        // Timers belong to the event loop, so they are removed on its thread. With the delay back
        // at zero, a commit still on its way adds no new one.
        run([this] {
            for (wl_event_source* timer : timers_)
                wl_event_source_remove(timer);
            timers_.clear();
            showAfter_ = std::chrono::milliseconds(0);
        });
        if (surface_ != nullptr) wl_surface_destroy(surface_);
        if (compositor_ != nullptr) wl_compositor_destroy(compositor_);
        if (client_ != nullptr) wl_display_disconnect(client_);
        // Ends the loop from within; the task still reports itself done before the loop returns,
        // so run() does not hang.
        run([this] { wl_display_terminate(server_); });
        if (thread_.joinable()) thread_.join();
        if (wakeSource_ != nullptr) wl_event_source_remove(wakeSource_);
        // Destroying clients calls the destroy handlers of resources still alive, which reach into
        // `held_`, `pointers_` and the like. Those members must therefore still exist, and the
        // thread must have been joined.
        wl_display_destroy_clients(server_);
        wl_display_destroy(server_);
        if (wake_ >= 0) close(wake_);
    }
    TestCompositor(const TestCompositor&) = delete;
    TestCompositor& operator=(const TestCompositor&) = delete;

    wl_display* display() const { return client_; }
    wl_surface* surface() const { return surface_; }

    void setRelease(Release release) {
        run([this, release] { release_ = release; });
    }
    // Shows the frames asked for: their callbacks are done.
    void showFrames() {
        // Covers the frames of all surfaces, but just those whose commit the compositor has
        // already handled. A callback is used up by its one event, so its resource goes with it.
        // The flush puts the events on the socket before run() returns.
        run([this] {
            for (wl_resource* callback : frames_) {
                wl_callback_send_done(callback, 0);
                wl_resource_destroy(callback);
            }
            frames_.clear();
            wl_display_flush_clients(server_);
        });
    }
    // Shows each frame `after` its commit, on the compositor's own timer.
    void showFramesAfter(std::chrono::milliseconds after) {
        // Holds for commits handled from now on; zero goes back to showing frames when told.
        run([this, after] { showAfter_ = after; });
    }
    // Lets go of every buffer held but those on show, the last of each surface.
    void releaseHeld() {
        run([this] {
            std::vector<Held> kept;
            for (std::size_t i = 0; i < held_.size(); ++i) {
                // `held_` is in the order of the commits, so a later entry of the same surface
                // means this buffer is no longer on show. With A1, A2, B1, A3 held for surfaces A
                // and B, A1 and A2 are let go, and B1 and A3 are kept.
                const bool replaced = std::any_of(
                    held_.begin() + static_cast<std::ptrdiff_t>(i) + 1, held_.end(),
                    [&](const Held& later) { return later.surface == held_[i].surface; });
                if (replaced) {
                    releaseBuffer(held_[i]);
                } else {
                    kept.push_back(held_[i]);
                }
            }
            held_ = std::move(kept);
            wl_display_flush_clients(server_);
        });
    }

    // Waits until the compositor has seen `count` commits of the picture
    // (or ten seconds, against a hang); what it recorded. The picture's are
    // those on a subsurface where subsurfaces are offered, else the test's
    // surface's.
    std::vector<TestCommit> commits(std::size_t count) {
        wl_display_roundtrip(client_);
        std::unique_lock lock(mutex_);
        // A reference, so that the predicate below sees the list grow while it waits; the caller
        // gets a copy made under the lock.
        auto& picture = subsurfaces_ ? commits_ : givenCommits_;
        // `count` is a minimum: more commits may come back, or fewer once the time is up, so a
        // test checks the size itself.
        changed_.wait_for(lock, std::chrono::seconds(10), [&] { return picture.size() >= count; });
        return picture;
    }
    // The commits of the test's own surface.
    std::vector<TestCommit> givenCommits() {
        wl_display_roundtrip(client_);
        std::lock_guard lock(mutex_);
        return givenCommits_;
    }
    // The pointer comes onto the picture's surface (the subsurface's, else
    // the test's), as the compositor tells a client whose seat has a pointer.
    void pointerEntersPicture() {
        run([this] {
            // `picture_` is null until a subsurface is made and again after its surface is
            // destroyed; then the test's own surface stands in.
            Surface* target = picture_ != nullptr ? picture_ : given_;
            if (target == nullptr || target->resource == nullptr) return;
            for (wl_resource* pointer : pointers_)
                wl_pointer_send_enter(pointer, 1, target->resource, 0, 0);
            wl_display_flush_clients(server_);
        });
    }
    TestSubsurface subsurface() {
        wl_display_roundtrip(client_);
        std::lock_guard lock(mutex_);
        return subsurface_;
    }
    std::vector<std::string> faults() {
        wl_display_roundtrip(client_);
        std::lock_guard lock(mutex_);
        return faults_;
    }
    // The picture's buffers seen.
    std::size_t buffersMade() {
        // Counts different buffers, however often each was committed. Where subsurfaces are
        // offered, those of the test's own surface are left out.
        wl_display_roundtrip(client_);
        std::lock_guard lock(mutex_);
        return buffersSeen_.size();
    }

  private:
    struct Surface;
    // A buffer between its commit and its release. The copy lets releaseBuffer() find out whether
    // the client wrote into it meanwhile.
    struct Held {
        // Stays valid because a surface's destroy handler removes its entries from `held_`.
        Surface* surface;
        wl_resource* buffer;
        std::vector<std::uint32_t> copy;  // what it held when committed
    };
    // Holds a surface's state as the protocol does: requests gather in `pending`, `damage`,
    // `frames` and `pendingScale`, and take effect together at the commit.
    struct Surface {
        TestCompositor* owner = nullptr;
        wl_resource* resource = nullptr;
        bool given = false;  // the test's own
        // Null when nothing was attached since the last commit; attaching null looks the same
        // here.
        wl_resource* pending = nullptr;
        std::vector<PixelRect> damage;
        std::vector<wl_resource*> frames;
        int pendingScale = 1;
        int scale = 1;
    };
    // A region records only whether anything was added to it.
    struct Region {
        bool empty = true;
    };

    // Runs `task` on the compositor's thread and waits for it.
    void run(const std::function<void()>& task) {
        std::unique_lock lock(mutex_);
        bool done = false;
        // `done` is on the caller's stack and captured by reference, which holds because the
        // caller waits below until it is set.
        tasks_.emplace_back([&, task] {
            task();
            std::lock_guard inner(mutex_);
            done = true;
            changed_.notify_all();
        });
        const std::uint64_t one = 1;
        // Fails when the constructor gave up before making the eventfd and `wake_` is still -1. No
        // loop would run the task then, so waiting would hang; the destructor relies on this
        // return.
        if (write(wake_, &one, sizeof one) != sizeof one) return;
        // Waiting gives up the mutex, which onWake() needs to fetch the task. commit() notifies
        // the same condition, hence the check of `done`.
        changed_.wait(lock, [&] { return done; });
    }
    static int onWake(int fd, std::uint32_t /*mask*/, void* data) {
        auto* self = static_cast<TestCompositor*>(data);
        std::uint64_t count = 0;
        // One read sets the counter back to zero, so several wakes may arrive as one; taking the
        // whole queue below makes up for that.
        if (read(fd, &count, sizeof count) < 0) return 0;
        std::vector<std::function<void()>> tasks;
        {
            std::lock_guard lock(self->mutex_);
            // Taken out under the lock but run without it, since the tasks lock the same mutex
            // themselves and it cannot be locked twice by one thread.
            tasks.swap(self->tasks_);
        }
        for (auto& task : tasks)
            task();
        return 0;
    }

    // Copies a buffer of 4-byte pixels into rows with no gaps between them. For a buffer that is
    // not of shared memory the result is empty, and `w` and `h` are left as they were.
    static std::vector<std::uint32_t> contents(wl_resource* buffer, int& w, int& h) {
        wl_shm_buffer* shm = wl_shm_buffer_get(buffer);
        if (shm == nullptr) return {};
        w = wl_shm_buffer_get_width(shm);
        h = wl_shm_buffer_get_height(shm);
        const int stride = wl_shm_buffer_get_stride(shm);
        std::vector<std::uint32_t> pixels(static_cast<std::size_t>(w) * h);
        // Between begin and end, libwayland catches the fault that reading would raise if the
        // client had shrunk the memory behind the buffer.
        wl_shm_buffer_begin_access(shm);
        const auto* data = static_cast<const std::uint8_t*>(wl_shm_buffer_get_data(shm));
        // Row by row, as the stride counts bytes and may be more than the width needs. At 960
        // pixels and a stride of 3840, row 2 is read from byte 7680 and lands at pixel 1920.
        for (int y = 0; y < h; ++y)
            std::memcpy(pixels.data() + static_cast<std::size_t>(y) * w, data + y * stride,
                        static_cast<std::size_t>(w) * 4);
        wl_shm_buffer_end_access(shm);
        return pixels;
    }

    // A buffer let go must hold what it held when it was committed.
    void releaseBuffer(const Held& held) {
        int w = 0;
        int h = 0;
        if (contents(held.buffer, w, h) != held.copy) {
            std::lock_guard lock(mutex_);
            faults_.emplace_back("a buffer was written into while the compositor held it");
        }
        // Sent after the comparison, because from here on the client may write into the buffer
        // again.
        wl_buffer_send_release(held.buffer);
    }

    // Turns what a surface gathered into a record, on the compositor's thread. The caller must not
    // hold the mutex, which is taken here in several short stretches.
    void commit(Surface& surface) {
        TestCommit record;
        record.damage = std::move(surface.damage);
        // A vector that was moved from has no promised contents, so it is emptied before the next
        // damage is gathered.
        surface.damage.clear();
        // The pending scale is not reset: it holds for later commits until the client sets
        // another.
        surface.scale = surface.pendingScale;
        record.scale = surface.scale;
        record.frameAsked = !surface.frames.empty();
        // Asked before this commit's own callbacks join `frames_` below; otherwise each commit
        // asking for a frame would count as coming too early.
        record.frameOutstanding = !frames_.empty();
        if (surface.pending != nullptr) {
            record.pixels = contents(surface.pending, record.w, record.h);
            if (!surface.given || !subsurfaces_) {
                // The lock ends with this block, as releaseBuffer() below takes the same mutex.
                std::lock_guard lock(mutex_);
                if (std::find(buffersSeen_.begin(), buffersSeen_.end(), surface.pending) ==
                    buffersSeen_.end()) {
                    buffersSeen_.push_back(surface.pending);
                }
            }
            // A surface's buffer is let go when another replaces it there.
            if (release_ == Release::OnNextCommit) {
                // Done before the new buffer joins `held_`, so that the new one is not let go at
                // once. Entries of other surfaces stay.
                std::erase_if(held_, [&](const Held& held) {
                    if (held.surface != &surface) return false;
                    releaseBuffer(held);
                    return true;
                });
            }
            held_.push_back({&surface, surface.pending, record.pixels});
            // Without this, a later commit that attaches nothing would be recorded as sending this
            // buffer again.
            surface.pending = nullptr;
        }
        frames_.insert(frames_.end(), surface.frames.begin(), surface.frames.end());
        surface.frames.clear();
        if (showAfter_.count() > 0 && record.frameAsked) {
            // The timer fires once and shows whatever is outstanding by then. With a delay of 5 ms
            // and commits at 0 and 3 ms, the first timer shows both frames at 5 ms and the second
            // finds none at 8 ms.
            wl_event_source* timer = wl_event_loop_add_timer(
                wl_display_get_event_loop(server_),
                [](void* data) {
                    auto* self = static_cast<TestCompositor*>(data);
                    for (wl_resource* callback : self->frames_) {
                        wl_callback_send_done(callback, 0);
                        wl_resource_destroy(callback);
                    }
                    self->frames_.clear();
                    wl_display_flush_clients(self->server_);
                    return 0;
                },
                this);
            // Zero would disarm the timer; the condition above keeps it from getting here.
            wl_event_source_timer_update(timer, static_cast<int>(showAfter_.count()));
            // Kept after firing too, and removed in the destructor.
            timers_.push_back(timer);
        }
        // Published last, so that a test woken by it finds the held buffers and outstanding frames
        // already up to date.
        std::lock_guard lock(mutex_);
        (surface.given ? givenCommits_ : commits_).push_back(std::move(record));
        changed_.notify_all();
    }

    static void bindCompositor(wl_client* client, void* data, std::uint32_t version,
                               std::uint32_t id) {
        // The word `struct` is needed, as libwayland gives this name both to a type and to a
        // variable. Static, since a resource keeps a pointer to its table.
        static const struct wl_compositor_interface implementation {
            [](wl_client* c, wl_resource* r, std::uint32_t surfaceId) {
                auto* owner = static_cast<TestCompositor*>(wl_resource_get_user_data(r));
                wl_resource* resource = wl_resource_create(c, &wl_surface_interface,
                                                           wl_resource_get_version(r), surfaceId);
                // Owned by its resource: the destroy handler below frees it, whether the client
                // destroys the surface or its connection ends.
                auto* surface = new Surface;
                surface->owner = owner;
                surface->resource = resource;
                // The first surface made is the test's own. `givenMade_` stays set, so no later
                // surface takes its place even after it is destroyed.
                if (!owner->givenMade_) owner->given_ = surface;
                surface->given = !owner->givenMade_;
                owner->givenMade_ = true;
                wl_resource_set_implementation(
                    resource, &surfaceImplementation, surface, [](wl_resource* s) {
                        auto* gone = static_cast<Surface*>(wl_resource_get_user_data(s));
                        // Forgets the surface's buffers without a release event, and the lines
                        // below clear the pointers that would otherwise lead to freed memory.
                        std::erase_if(gone->owner->held_,
                                      [&](const Held& held) { return held.surface == gone; });
                        if (gone->owner->picture_ == gone) gone->owner->picture_ = nullptr;
                        if (gone->owner->given_ == gone) gone->owner->given_ = nullptr;
                        delete gone;
                    });
            },
                [](wl_client* c, wl_resource* r, std::uint32_t regionId) {
                    wl_resource* resource =
                        wl_resource_create(c, &wl_region_interface, 1, regionId);
                    wl_resource_set_implementation(
                        resource, &regionImplementation, new Region, [](wl_resource* g) {
                            delete static_cast<Region*>(wl_resource_get_user_data(g));
                        });
                    (void)r;
                }
        };
        wl_resource* resource =
            wl_resource_create(client, &wl_compositor_interface, static_cast<int>(version), id);
        wl_resource_set_implementation(resource, &implementation, data, nullptr);
    }

    static void bindSubcompositor(wl_client* client, void* data, std::uint32_t version,
                                  std::uint32_t id) {
        static const struct wl_subcompositor_interface implementation {
            [](wl_client*, wl_resource* r) { wl_resource_destroy(r); },
                [](wl_client* c, wl_resource* r, std::uint32_t subsurfaceId, wl_resource* surface,
                   wl_resource* parent) {
                    auto* owner = static_cast<TestCompositor*>(wl_resource_get_user_data(r));
                    // Notes the fault and makes the subsurface all the same, so the client goes on
                    // and the test reports it through faults(). This comes before the lock below,
                    // which noteFault() takes itself.
                    if (!of(parent).given || of(surface).given) {
                        owner->noteFault("a subsurface of another surface than the window's");
                    }
                    wl_resource* resource =
                        wl_resource_create(c, &wl_subsurface_interface, 1, subsurfaceId);
                    // The user data is the compositor, not a Surface, so handlers of this resource
                    // go through ownerOf() and not of().
                    wl_resource_set_implementation(resource, &subsurfaceImplementation, owner,
                                                   nullptr);
                    std::lock_guard lock(owner->mutex_);
                    owner->subsurface_.exists = true;
                    owner->picture_ = &of(surface);
                }
        };
        wl_resource* resource =
            wl_resource_create(client, &wl_subcompositor_interface, static_cast<int>(version), id);
        wl_resource_set_implementation(resource, &implementation, data, nullptr);
    }

    static void bindSeat(wl_client* client, void* data, std::uint32_t version, std::uint32_t id) {
        static const struct wl_seat_interface implementation {
            [](wl_client* c, wl_resource* r, std::uint32_t pointerId) {
                auto* owner = static_cast<TestCompositor*>(wl_resource_get_user_data(r));
                wl_resource* pointer = wl_resource_create(c, &wl_pointer_interface, 1, pointerId);
                static const struct wl_pointer_interface pointerImplementation {
                    [](wl_client*, wl_resource*, std::uint32_t, wl_resource*, std::int32_t,
                       std::int32_t) {},
                        [](wl_client*, wl_resource* p) { wl_resource_destroy(p); }
                };
                // Runs on release and on disconnecting alike, so `pointers_` lists live pointers
                // for pointerEntersPicture().
                wl_resource_set_implementation(
                    pointer, &pointerImplementation, owner, [](wl_resource* p) {
                        auto* o = static_cast<TestCompositor*>(wl_resource_get_user_data(p));
                        std::erase(o->pointers_, p);
                    });
                owner->pointers_.push_back(pointer);
            },
                [](wl_client*, wl_resource*, std::uint32_t) {},
                [](wl_client*, wl_resource*, std::uint32_t) {},
                [](wl_client*, wl_resource* r) { wl_resource_destroy(r); }
        };
        wl_resource* resource =
            wl_resource_create(client, &wl_seat_interface, static_cast<int>(version), id);
        wl_resource_set_implementation(resource, &implementation, data, nullptr);
        // Sent as soon as the seat is bound, since a client learns from it that it may ask for a
        // pointer.
        wl_seat_send_capabilities(resource, WL_SEAT_CAPABILITY_POINTER);
    }

    // For wl_surface resources; any other kind has different user data, and the cast would not
    // notice.
    static Surface& of(wl_resource* r) {
        return *static_cast<Surface*>(wl_resource_get_user_data(r));
    }
    static TestCompositor& ownerOf(wl_resource* subsurface) {
        return *static_cast<TestCompositor*>(wl_resource_get_user_data(subsurface));
    }

    // As members of the class, these tables can be filled with lambdas that use its private types
    // and methods.
    static const struct wl_surface_interface surfaceImplementation;
    static const struct wl_subsurface_interface subsurfaceImplementation;
    static const struct wl_region_interface regionImplementation;
    // Takes the mutex, so the caller must not hold it.
    void noteFault(std::string fault) {
        std::lock_guard lock(mutex_);
        faults_.push_back(std::move(fault));
    }

    wl_display* server_ = nullptr;
    wl_display* client_ = nullptr;
    wl_compositor* compositor_ = nullptr;
    wl_surface* surface_ = nullptr;
    int wake_ = -1;
    wl_event_source* wakeSource_ = nullptr;
    std::thread thread_;
    // Set before the thread starts and constant after that, so both threads read it without the
    // lock.
    const bool subsurfaces_;

    // The compositor thread's own.
    bool givenMade_ = false;
    Surface* given_ = nullptr;
    std::vector<wl_resource*> pointers_;
    Surface* picture_ = nullptr;  // the subsurface's
    Release release_ = Release::OnNextCommit;
    // In the order of the commits, which releaseHeld() relies on.
    std::vector<Held> held_;
    std::vector<wl_resource*> frames_;  // asked for, not yet shown
    std::chrono::milliseconds showAfter_{0};
    std::vector<wl_event_source*> timers_;

    // Shared with the test's thread.
    std::mutex mutex_;
    // Signals both a finished task and a new commit, so each waiter checks its own condition.
    std::condition_variable changed_;
    std::vector<std::function<void()>> tasks_;
    std::vector<TestCommit> commits_;       // on other surfaces than the test's
    std::vector<TestCommit> givenCommits_;  // on the test's
    TestSubsurface subsurface_;
    std::vector<std::string> faults_;
    // Used for telling buffers apart by address; the pointers are not followed.
    std::vector<wl_resource*> buffersSeen_;
};

// The entries stand in the order of the protocol's requests, which libwayland calls by position,
// so the ones ignored here still need their place. Most handlers just gather state until the
// commit.
inline const struct wl_surface_interface TestCompositor::surfaceImplementation {
    [](wl_client*, wl_resource* r) { wl_resource_destroy(r); },
        [](wl_client*, wl_resource* r, wl_resource* buffer, std::int32_t, std::int32_t) {
            of(r).pending = buffer;
        },
        [](wl_client*, wl_resource* r, std::int32_t, std::int32_t, std::int32_t, std::int32_t) {
            // Damage is recorded in the buffer's pixels, and at a scale of 2 a surface coordinate
            // would mean another place, so the older request counts as a fault.
            of(r).owner->noteFault("damage in surface coordinates");
        },
        [](wl_client* c, wl_resource* r, std::uint32_t id) {
            wl_resource* callback = wl_resource_create(c, &wl_callback_interface, 1, id);
            wl_resource_set_implementation(callback, nullptr, nullptr, nullptr);
            // Joins the outstanding frames at the commit, not yet here.
            of(r).frames.push_back(callback);
        },
        [](wl_client*, wl_resource*, wl_resource*) {},
        [](wl_client*, wl_resource*, wl_resource*) {},
        [](wl_client*, wl_resource* r) { of(r).owner->commit(of(r)); },
        [](wl_client*, wl_resource*, std::int32_t) {},
        [](wl_client*, wl_resource* r, std::int32_t scale) { of(r).pendingScale = scale; },
        [](wl_client*, wl_resource* r, std::int32_t x, std::int32_t y, std::int32_t w,
           std::int32_t h) {
            of(r).damage.push_back({x, y, w, h});
        },
        [](wl_client*, wl_resource*, std::int32_t, std::int32_t) {}
};

// Stacking requests are ignored; position and mode are written under the lock, as the test's
// thread reads them.
inline const struct wl_subsurface_interface TestCompositor::subsurfaceImplementation {
    [](wl_client*, wl_resource* r) { wl_resource_destroy(r); },
        [](wl_client*, wl_resource* r, std::int32_t x, std::int32_t y) {
            std::lock_guard lock(ownerOf(r).mutex_);
            ownerOf(r).subsurface_.x = x;
            ownerOf(r).subsurface_.y = y;
        },
        [](wl_client*, wl_resource*, wl_resource*) {},
        [](wl_client*, wl_resource*, wl_resource*) {},
        [](wl_client*, wl_resource* r) {
            std::lock_guard lock(ownerOf(r).mutex_);
            ownerOf(r).subsurface_.desync = false;
        },
        [](wl_client*, wl_resource* r) {
            std::lock_guard lock(ownerOf(r).mutex_);
            ownerOf(r).subsurface_.desync = true;
        }
};

inline const struct wl_region_interface TestCompositor::regionImplementation {
    [](wl_client*, wl_resource* r) { wl_resource_destroy(r); },
        [](wl_client*, wl_resource* r, std::int32_t, std::int32_t, std::int32_t w, std::int32_t h) {
            // An empty rectangle adds nothing, so the region stays empty; subtracting is ignored.
            if (w > 0 && h > 0) static_cast<Region*>(wl_resource_get_user_data(r))->empty = false;
        },
        [](wl_client*, wl_resource*, std::int32_t, std::int32_t, std::int32_t, std::int32_t) {}
};

}  // namespace linefigs
