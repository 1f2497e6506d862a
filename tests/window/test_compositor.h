#pragma once

// A compositor of the fewest requests, on a thread of its own, for the
// Wayland presenter's tests: wl_shm as libwayland-server offers it and a
// wl_compositor whose surfaces record each commit (the damage, a copy of the
// buffer, whether a frame was asked for). The test decides when frames are
// shown and when buffers are let go; a buffer the presenter writes into while
// the compositor holds it is noted as a fault.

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

struct TestCommit {
    std::vector<PixelRect> damage;
    int w = 0;
    int h = 0;
    std::vector<std::uint32_t> pixels;
    bool frameAsked = false;
    // A frame asked for before was not yet shown when this came.
    bool frameOutstanding = false;
};

class TestCompositor {
  public:
    enum class Release { OnNextCommit, WhenTold };

    TestCompositor() {
        server_ = wl_display_create();
        wl_display_init_shm(server_);
        wl_global_create(server_, &wl_compositor_interface, 4, this, bindCompositor);
        int fds[2];
        if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, fds) != 0) return;
        wl_client_create(server_, fds[0]);
        wake_ = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
        wakeSource_ = wl_event_loop_add_fd(wl_display_get_event_loop(server_), wake_,
                                           WL_EVENT_READABLE, onWake, this);
        thread_ = std::thread([this] { wl_display_run(server_); });
        client_ = wl_display_connect_to_fd(fds[1]);
        if (client_ == nullptr) return;
        wl_registry* registry = wl_display_get_registry(client_);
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
        wl_display_roundtrip(client_);
        wl_registry_destroy(registry);
        if (compositor_ != nullptr) surface_ = wl_compositor_create_surface(compositor_);
        wl_display_roundtrip(client_);
    }

    ~TestCompositor() {
        run([this] {
            for (wl_event_source* timer : timers_)
                wl_event_source_remove(timer);
            timers_.clear();
            showAfter_ = std::chrono::milliseconds(0);
        });
        if (surface_ != nullptr) wl_surface_destroy(surface_);
        if (compositor_ != nullptr) wl_compositor_destroy(compositor_);
        if (client_ != nullptr) wl_display_disconnect(client_);
        run([this] { wl_display_terminate(server_); });
        if (thread_.joinable()) thread_.join();
        if (wakeSource_ != nullptr) wl_event_source_remove(wakeSource_);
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
        run([this, after] { showAfter_ = after; });
    }
    // Lets go of every buffer held but the one on show.
    void releaseHeld() {
        run([this] {
            for (std::size_t i = 0; i + 1 < held_.size(); ++i)
                releaseBuffer(held_[i]);
            if (!held_.empty()) held_.erase(held_.begin(), held_.end() - 1);
            wl_display_flush_clients(server_);
        });
    }

    // Waits until the compositor has seen `count` commits in all (or ten
    // seconds, against a hang); what it recorded.
    std::vector<TestCommit> commits(std::size_t count) {
        wl_display_roundtrip(client_);
        std::unique_lock lock(mutex_);
        changed_.wait_for(lock, std::chrono::seconds(10), [&] { return commits_.size() >= count; });
        return commits_;
    }
    std::vector<std::string> faults() {
        wl_display_roundtrip(client_);
        std::lock_guard lock(mutex_);
        return faults_;
    }
    std::size_t buffersMade() {
        wl_display_roundtrip(client_);
        std::lock_guard lock(mutex_);
        return buffersSeen_.size();
    }

  private:
    struct Held {
        wl_resource* buffer;
        std::vector<std::uint32_t> copy;  // what it held when committed
    };
    struct Surface {
        TestCompositor* owner;
        wl_resource* pending = nullptr;
        std::vector<PixelRect> damage;
        std::vector<wl_resource*> frames;
    };

    // Runs `task` on the compositor's thread and waits for it.
    void run(const std::function<void()>& task) {
        std::unique_lock lock(mutex_);
        bool done = false;
        tasks_.emplace_back([&, task] {
            task();
            std::lock_guard inner(mutex_);
            done = true;
            changed_.notify_all();
        });
        const std::uint64_t one = 1;
        if (write(wake_, &one, sizeof one) != sizeof one) return;
        changed_.wait(lock, [&] { return done; });
    }
    static int onWake(int fd, std::uint32_t /*mask*/, void* data) {
        auto* self = static_cast<TestCompositor*>(data);
        std::uint64_t count = 0;
        if (read(fd, &count, sizeof count) < 0) return 0;
        std::vector<std::function<void()>> tasks;
        {
            std::lock_guard lock(self->mutex_);
            tasks.swap(self->tasks_);
        }
        for (auto& task : tasks)
            task();
        return 0;
    }

    static std::vector<std::uint32_t> contents(wl_resource* buffer, int& w, int& h) {
        wl_shm_buffer* shm = wl_shm_buffer_get(buffer);
        if (shm == nullptr) return {};
        w = wl_shm_buffer_get_width(shm);
        h = wl_shm_buffer_get_height(shm);
        const int stride = wl_shm_buffer_get_stride(shm);
        std::vector<std::uint32_t> pixels(static_cast<std::size_t>(w) * h);
        wl_shm_buffer_begin_access(shm);
        const auto* data = static_cast<const std::uint8_t*>(wl_shm_buffer_get_data(shm));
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
        wl_buffer_send_release(held.buffer);
    }

    void commit(Surface& surface) {
        TestCommit record;
        record.damage = std::move(surface.damage);
        surface.damage.clear();
        record.frameAsked = !surface.frames.empty();
        record.frameOutstanding = !frames_.empty();
        if (surface.pending != nullptr) {
            record.pixels = contents(surface.pending, record.w, record.h);
            {
                std::lock_guard lock(mutex_);
                if (std::find(buffersSeen_.begin(), buffersSeen_.end(), surface.pending) ==
                    buffersSeen_.end()) {
                    buffersSeen_.push_back(surface.pending);
                }
            }
            if (release_ == Release::OnNextCommit) {
                for (const Held& held : held_)
                    releaseBuffer(held);
                held_.clear();
            }
            held_.push_back({surface.pending, record.pixels});
            surface.pending = nullptr;
        }
        frames_.insert(frames_.end(), surface.frames.begin(), surface.frames.end());
        surface.frames.clear();
        if (showAfter_.count() > 0 && record.frameAsked) {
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
            wl_event_source_timer_update(timer, static_cast<int>(showAfter_.count()));
            timers_.push_back(timer);
        }
        std::lock_guard lock(mutex_);
        commits_.push_back(std::move(record));
        changed_.notify_all();
    }

    static void bindCompositor(wl_client* client, void* data, std::uint32_t version,
                               std::uint32_t id) {
        static const struct wl_compositor_interface implementation {
            [](wl_client* c, wl_resource* r, std::uint32_t surfaceId) {
                auto* owner = static_cast<TestCompositor*>(wl_resource_get_user_data(r));
                wl_resource* resource = wl_resource_create(c, &wl_surface_interface,
                                                           wl_resource_get_version(r), surfaceId);
                auto* surface = new Surface{owner, nullptr, {}, {}};
                wl_resource_set_implementation(
                    resource, &surfaceImplementation, surface, [](wl_resource* s) {
                        delete static_cast<Surface*>(wl_resource_get_user_data(s));
                    });
            },
                [](wl_client*, wl_resource*, std::uint32_t) {}
        };
        wl_resource* resource =
            wl_resource_create(client, &wl_compositor_interface, static_cast<int>(version), id);
        wl_resource_set_implementation(resource, &implementation, data, nullptr);
    }

    static Surface& of(wl_resource* r) {
        return *static_cast<Surface*>(wl_resource_get_user_data(r));
    }

    static const struct wl_surface_interface surfaceImplementation;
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

    // The compositor thread's own.
    Release release_ = Release::OnNextCommit;
    std::vector<Held> held_;
    std::vector<wl_resource*> frames_;  // asked for, not yet shown
    std::chrono::milliseconds showAfter_{0};
    std::vector<wl_event_source*> timers_;

    // Shared with the test's thread.
    std::mutex mutex_;
    std::condition_variable changed_;
    std::vector<std::function<void()>> tasks_;
    std::vector<TestCommit> commits_;
    std::vector<std::string> faults_;
    std::vector<wl_resource*> buffersSeen_;
};

inline const struct wl_surface_interface TestCompositor::surfaceImplementation {
    [](wl_client*, wl_resource* r) { wl_resource_destroy(r); },
        [](wl_client*, wl_resource* r, wl_resource* buffer, std::int32_t, std::int32_t) {
            of(r).pending = buffer;
        },
        [](wl_client*, wl_resource* r, std::int32_t, std::int32_t, std::int32_t, std::int32_t) {
            of(r).owner->noteFault("damage in surface coordinates");
        },
        [](wl_client* c, wl_resource* r, std::uint32_t id) {
            wl_resource* callback = wl_resource_create(c, &wl_callback_interface, 1, id);
            wl_resource_set_implementation(callback, nullptr, nullptr, nullptr);
            of(r).frames.push_back(callback);
        },
        [](wl_client*, wl_resource*, wl_resource*) {},
        [](wl_client*, wl_resource*, wl_resource*) {},
        [](wl_client*, wl_resource* r) { of(r).owner->commit(of(r)); },
        [](wl_client*, wl_resource*, std::int32_t) {},
        [](wl_client*, wl_resource*, std::int32_t) {},
        [](wl_client*, wl_resource* r, std::int32_t x, std::int32_t y, std::int32_t w,
           std::int32_t h) {
            of(r).damage.push_back({x, y, w, h});
        },
        [](wl_client*, wl_resource*, std::int32_t, std::int32_t) {}
};

}  // namespace linefigs
