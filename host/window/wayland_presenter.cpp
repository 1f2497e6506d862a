#include "host/window/wayland_presenter.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <poll.h>
#include <sys/mman.h>
#include <unistd.h>
#include <wayland-client.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <ctime>
#include <span>
#include <vector>

#include "host/window/damage_boxes.h"
#include "host/window/frame_painter.h"

namespace linefigs {

namespace {
using Clock = std::chrono::steady_clock;

// One buffer the compositor shows, one it may still read, one to paint; more
// only while it is slow to let go of them (a present waits for that a
// while first), and never more than that many of one size.
constexpr std::size_t usualBuffers = 3;
constexpr std::size_t mostBuffers = 6;
// A buffer held long by the compositor gathers the spans it has to catch up
// on; past this many they are merged into fewer boxes. Not sooner: a figure's
// step changes hundreds, and one box around them all would copy the area
// between its lines at each present.
constexpr std::size_t maxStaleRects = 4096;
constexpr std::size_t mergedStaleRects = 64;
// wlroots draws the bounding box of a frame's damage once it has more than
// twenty rectangles, counted after the damage of the frames its buffer missed
// is added and the whole cut into bands: six boxes mostly stay below that
// (fewer hug the lines less, more often pass it; measured under sway 1.7).
constexpr std::size_t damageBoxes = 6;

struct Buffer {
    wl_buffer* buffer = nullptr;
    std::uint32_t* pixels = nullptr;
    std::size_t bytes = 0;
    int w = 0;
    int h = 0;
    bool held = false;             // attached and not yet released: the compositor may read it
    std::vector<PixelRect> stale;  // painted into other buffers since this one was

    ~Buffer() {
        if (buffer != nullptr) wl_buffer_destroy(buffer);
        if (pixels != nullptr) munmap(pixels, bytes);
    }
};

// The compositor's events for the presenter come on a queue of its own, so
// they are handled here and never by SDL, which dispatches only the default
// queue, and SDL's never here.
class WaylandPresenter final : public WindowPresenter {
  public:
    WaylandPresenter(wl_display* display, wl_surface* surface,
                     std::function<WaylandSurfaceSize()> size, bool squarePixels,
                     std::chrono::nanoseconds frameWait)
        : display_(display),
          surface_(surface),
          size_(std::move(size)),
          frameWait_(frameWait),
          painter_(squarePixels),
          queue_(wl_display_create_queue(display)) {
        auto* displayOnQueue = static_cast<wl_display*>(wl_proxy_create_wrapper(display));
        wl_proxy_set_queue(reinterpret_cast<wl_proxy*>(displayOnQueue), queue_);
        wl_registry* registry = wl_display_get_registry(displayOnQueue);
        wl_proxy_wrapper_destroy(displayOnQueue);
        wl_registry_add_listener(registry, &registryListener, this);
        // The first trip binds wl_shm, the second brings its formats.
        wl_display_roundtrip_queue(display_, queue_);
        if (shm_ != nullptr) wl_display_roundtrip_queue(display_, queue_);
        wl_registry_destroy(registry);
        if (compositor_ != nullptr && subcompositor_ != nullptr) {
            // Made through a compositor bound on queue_, so its own events
            // (and its frames') come there too.
            picture_ = wl_compositor_create_surface(compositor_);
            subsurface_ = wl_subcompositor_get_subsurface(subcompositor_, picture_, surface_);
            wl_subsurface_set_position(subsurface_, 0, 0);
            // Its commits show at once, not with SDL's surface's next one.
            wl_subsurface_set_desync(subsurface_);
            // The pointer comes to the picture's surface, which passes for
            // SDL's own: SDL takes pointer events on a surface it tagged as
            // its own, for the window whose data the surface holds.
            auto* own = reinterpret_cast<wl_proxy*>(surface_);
            auto* picture = reinterpret_cast<wl_proxy*>(picture_);
            wl_proxy_set_tag(picture, wl_proxy_get_tag(own));
            wl_proxy_set_user_data(picture, wl_proxy_get_user_data(own));
        } else {
            surfaceOnQueue_ = static_cast<wl_surface*>(wl_proxy_create_wrapper(surface));
            wl_proxy_set_queue(reinterpret_cast<wl_proxy*>(surfaceOnQueue_), queue_);
        }
        // wl_surface.damage_buffer came with version 4; before, damage is in
        // surface coordinates, which a buffer scale makes differ.
        bufferDamage_ = version(shown()) >= 4;
    }

    ~WaylandPresenter() override {
        if (frame_ != nullptr) wl_callback_destroy(frame_);
        if (subsurface_ != nullptr) wl_subsurface_destroy(subsurface_);
        if (picture_ != nullptr) wl_surface_destroy(picture_);
        buffers_.clear();
        backings_.clear();
        if (surfaceOnQueue_ != nullptr) wl_proxy_wrapper_destroy(surfaceOnQueue_);
        if (subcompositor_ != nullptr) wl_subcompositor_destroy(subcompositor_);
        if (compositor_ != nullptr) wl_compositor_destroy(compositor_);
        if (shm_ != nullptr) wl_shm_destroy(shm_);
        wl_display_flush(display_);
        wl_event_queue_destroy(queue_);
    }
    WaylandPresenter(const WaylandPresenter&) = delete;
    WaylandPresenter& operator=(const WaylandPresenter&) = delete;

    bool usable() const { return shm_ != nullptr && zeroRgb_; }

    void present(const Screen& screen, bool whole) override {
        if (wl_display_get_error(display_) != 0) return;
        // Releases and a frame's end that came meanwhile.
        readEvents(Clock::now());
        const WaylandSurfaceSize wanted = size_();
        const WindowSize size = wanted.pixels;
        if (size.w <= 0 || size.h <= 0) return;
        bool fresh = false;
        Buffer* target = paintTarget(size, fresh, usualBuffers);
        if (target == nullptr) {
            awaitRelease(size);
            target = paintTarget(size, fresh, mostBuffers);
        }
        // A compositor that holds on to so many buffers shows nothing new
        // anyway; the painter's own record of what it painted lets the next
        // present catch up on all that changed.
        if (target == nullptr) return;
        const std::span<const PixelRect> written =
            painter_.paint(screen, whole || fresh, target->pixels, size.w, size.h, size.w);
        if (written.empty()) return;
        // The compositor draws every damaged pixel again, so the damage
        // hugs the spans that changed; bringing a buffer up to date copies
        // the spans too, whose rows are cold by then: the fewer the better.
        const std::span<const PixelRect> spans = painter_.spans();
        mergeDamage(spans, damageBoxes, boxes_);
        damage_.insert(damage_.end(), boxes_.begin(), boxes_.end());
        for (const PixelRect& r : spans) {
            for (const auto& other : buffers_) {
                if (other.get() != target) addStale(*other, r);
            }
        }
        if (frame_ != nullptr && !frameOverdue_) awaitFrame();
        commit(*target, wanted.scale);
        if (picture_ != nullptr && !(wanted == backed_)) {
            back(wanted);
        } else if (picture_ != nullptr && whole) {
            // What SDL answered the compositor meanwhile (a configure) takes
            // effect with a commit of its surface; its point of a buffer
            // makes whatever SDL damaged there cost nothing.
            wl_surface_commit(surface_);
            wl_display_flush(display_);
        }
    }

  private:
    // A buffer of `size` the compositor does not hold, brought up to date
    // with the one last sent, or a new one; `fresh` when there is none to
    // bring it up to date from. nullptr when the compositor holds them all.
    Buffer* paintTarget(WindowSize size, bool& fresh, std::size_t most) {
        // Buffers of an old size go, but those the compositor still reads,
        // which go when it lets go of them.
        std::erase_if(buffers_, [&](const std::unique_ptr<Buffer>& b) {
            const bool unfit = b->w != size.w || b->h != size.h;
            if (unfit && b.get() == latest_) latest_ = nullptr;
            return unfit && !b->held;
        });
        Buffer* target = nullptr;
        std::size_t fitting = 0;
        for (const auto& b : buffers_) {
            if (b->w != size.w || b->h != size.h) continue;
            ++fitting;
            if (!b->held) target = b.get();
        }
        if (target == nullptr) {
            if (fitting >= most) return nullptr;
            target = makeBuffer(size);
            if (target == nullptr) return nullptr;
            target->stale.assign(1, PixelRect{0, 0, size.w, size.h});
        }
        fresh = latest_ == nullptr;
        if (!fresh && latest_ != target) {
            for (const PixelRect& r : target->stale) {
                for (int y = r.y; y < r.y + r.h; ++y) {
                    const std::size_t row = static_cast<std::size_t>(y) * size.w + r.x;
                    std::copy_n(latest_->pixels + row, r.w, target->pixels + row);
                }
            }
        }
        target->stale.clear();
        return target;
    }

    static void addStale(Buffer& buffer, const PixelRect& r) {
        buffer.stale.push_back(r);
        if (buffer.stale.size() <= maxStaleRects) return;
        std::vector<PixelRect> merged;
        mergeDamage(buffer.stale, mergedStaleRects, merged);
        buffer.stale = std::move(merged);
    }

    // The surface the picture's buffers go to.
    wl_surface* shown() const { return picture_ != nullptr ? picture_ : surface_; }
    static std::uint32_t version(void* proxy) {
        return wl_proxy_get_version(static_cast<wl_proxy*>(proxy));
    }

    // SDL's surface gets a buffer of one point, black, under the picture's
    // corner: only a surface with a buffer is on show, with its subsurfaces,
    // and the window is as large as the two together. No larger, or the
    // compositor would copy it under every damaged pixel of the picture.
    // Committed only at a new size, with what SDL answered the compositor.
    void back(const WaylandSurfaceSize& wanted) {
        std::erase_if(backings_, [](const std::unique_ptr<Buffer>& b) { return !b->held; });
        // A buffer's size is a whole multiple of its scale.
        const int point = std::max(wanted.scale, 1);
        Buffer* backing = makeBuffer(WindowSize{point, point}, backings_);
        if (backing == nullptr) return;
        wl_surface_attach(surface_, backing->buffer, 0, 0);
        if (version(surface_) >= 4) {
            wl_surface_damage_buffer(surface_, 0, 0, point, point);
        } else {
            wl_surface_damage(surface_, 0, 0, INT32_MAX, INT32_MAX);
        }
        wl_surface_commit(surface_);
        wl_display_flush(display_);
        backing->held = true;
        backed_ = wanted;
    }

    Buffer* makeBuffer(WindowSize size) { return makeBuffer(size, buffers_); }
    Buffer* makeBuffer(WindowSize size, std::vector<std::unique_ptr<Buffer>>& into) {
        auto buffer = std::make_unique<Buffer>();
        buffer->w = size.w;
        buffer->h = size.h;
        const int stride = size.w * 4;
        buffer->bytes = static_cast<std::size_t>(stride) * size.h;
        const int fd = memfd_create("linefigs-frame", MFD_CLOEXEC);
        if (fd < 0) return nullptr;
        void* memory = MAP_FAILED;
        if (ftruncate(fd, static_cast<off_t>(buffer->bytes)) == 0)
            memory = mmap(nullptr, buffer->bytes, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
        if (memory == MAP_FAILED) {
            close(fd);
            return nullptr;
        }
        buffer->pixels = static_cast<std::uint32_t*>(memory);
        wl_shm_pool* pool = wl_shm_create_pool(shm_, fd, static_cast<std::int32_t>(buffer->bytes));
        buffer->buffer =
            wl_shm_pool_create_buffer(pool, 0, size.w, size.h, stride, WL_SHM_FORMAT_XRGB8888);
        // The buffer keeps the memory; the pool and our descriptor are done.
        wl_shm_pool_destroy(pool);
        close(fd);
        wl_buffer_add_listener(buffer->buffer, &bufferListener, buffer.get());
        into.push_back(std::move(buffer));
        return into.back().get();
    }

    void commit(Buffer& buffer, int scale) {
        wl_surface* surface = shown();
        // SDL scales its own surface; the picture's must match it.
        if (picture_ != nullptr && scale != pictureScale_ && version(picture_) >= 3) {
            wl_surface_set_buffer_scale(picture_, scale);
            pictureScale_ = scale;
        }
        wl_surface_attach(surface, buffer.buffer, 0, 0);
        for (const PixelRect& r : damage_) {
            if (bufferDamage_) {
                wl_surface_damage_buffer(surface, r.x, r.y, r.w, r.h);
            } else {
                wl_surface_damage(surface, 0, 0, INT32_MAX, INT32_MAX);
                break;
            }
        }
        damage_.clear();
        if (frame_ == nullptr) {
            frame_ = wl_surface_frame(picture_ != nullptr ? picture_ : surfaceOnQueue_);
            wl_callback_add_listener(frame_, &frameListener, this);
            frameAskedAt_ = Clock::now();
        }
        wl_surface_commit(surface);
        wl_display_flush(display_);
        buffer.held = true;
        latest_ = &buffer;
    }

    // Until the compositor lets go of a buffer of `size`, a frame's wait at most.
    void awaitRelease(WindowSize size) {
        const auto free = [&] {
            return std::any_of(buffers_.begin(), buffers_.end(), [&](const auto& b) {
                return !b->held && b->w == size.w && b->h == size.h;
            });
        };
        const Clock::time_point limit =
            Clock::now() + std::chrono::duration_cast<Clock::duration>(frameWait_);
        while (!free() && Clock::now() < limit) {
            if (!readEvents(limit)) break;
        }
    }

    // Until the compositor says it showed the frame last sent, or that is
    // overdue (then later presents wait no more until it comes).
    void awaitFrame() {
        const Clock::time_point limit =
            frameAskedAt_ + std::chrono::duration_cast<Clock::duration>(frameWait_);
        while (frame_ != nullptr && Clock::now() < limit) {
            if (!readEvents(limit)) break;
        }
        if (frame_ != nullptr) frameOverdue_ = true;
    }

    // Reads what the compositor sent, waiting until `until` at most for
    // something to come unless something had come already, and handles what
    // is for the presenter. False when nothing came, a signal came, or the
    // connection failed.
    bool readEvents(Clock::time_point until) {
        bool handled = false;
        while (wl_display_prepare_read_queue(display_, queue_) != 0) {
            if (wl_display_dispatch_queue_pending(display_, queue_) < 0) return false;
            handled = true;
        }
        wl_display_flush(display_);
        const auto now = Clock::now();
        const auto left = until > now && !handled ? until - now : Clock::duration::zero();
        const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(left);
        const timespec timeout{static_cast<std::time_t>(seconds.count()),
                               static_cast<long>(std::chrono::nanoseconds(left - seconds).count())};
        pollfd connection{wl_display_get_fd(display_), POLLIN, 0};
        if (ppoll(&connection, 1, &timeout, nullptr) <= 0) {
            wl_display_cancel_read(display_);
            return handled;
        }
        if (wl_display_read_events(display_) < 0) return false;
        return wl_display_dispatch_queue_pending(display_, queue_) >= 0;
    }

    static void onGlobal(void* data, wl_registry* registry, std::uint32_t name,
                         const char* interface, std::uint32_t version) {
        auto* self = static_cast<WaylandPresenter*>(data);
        if (std::strcmp(interface, wl_shm_interface.name) == 0 && self->shm_ == nullptr) {
            self->shm_ =
                static_cast<wl_shm*>(wl_registry_bind(registry, name, &wl_shm_interface, 1));
            wl_shm_add_listener(self->shm_, &shmListener, self);
        } else if (std::strcmp(interface, wl_compositor_interface.name) == 0 &&
                   self->compositor_ == nullptr) {
            self->compositor_ = static_cast<wl_compositor*>(
                wl_registry_bind(registry, name, &wl_compositor_interface, std::min(version, 4u)));
        } else if (std::strcmp(interface, wl_subcompositor_interface.name) == 0 &&
                   self->subcompositor_ == nullptr) {
            self->subcompositor_ = static_cast<wl_subcompositor*>(
                wl_registry_bind(registry, name, &wl_subcompositor_interface, 1));
        }
    }
    static void onGlobalRemove(void* /*data*/, wl_registry* /*registry*/, std::uint32_t /*name*/) {}
    static void onFormat(void* data, wl_shm* /*shm*/, std::uint32_t format) {
        if (format == WL_SHM_FORMAT_XRGB8888) static_cast<WaylandPresenter*>(data)->zeroRgb_ = true;
    }
    static void onRelease(void* data, wl_buffer* /*buffer*/) {
        static_cast<Buffer*>(data)->held = false;
    }
    static void onFrameDone(void* data, wl_callback* callback, std::uint32_t /*time*/) {
        auto* self = static_cast<WaylandPresenter*>(data);
        wl_callback_destroy(callback);
        self->frame_ = nullptr;
        self->frameOverdue_ = false;
    }

    static constexpr wl_registry_listener registryListener{onGlobal, onGlobalRemove};
    static constexpr wl_shm_listener shmListener{onFormat};
    static constexpr wl_buffer_listener bufferListener{onRelease};
    static constexpr wl_callback_listener frameListener{onFrameDone};

    wl_display* display_;
    wl_surface* surface_;
    std::function<WaylandSurfaceSize()> size_;
    std::chrono::nanoseconds frameWait_;
    FramePainter painter_;
    wl_event_queue* queue_;
    wl_surface* surfaceOnQueue_ = nullptr;  // the same surface; what it makes comes to queue_
    wl_shm* shm_ = nullptr;
    wl_compositor* compositor_ = nullptr;
    wl_subcompositor* subcompositor_ = nullptr;
    wl_surface* picture_ = nullptr;  // the subsurface's, on queue_; nullptr: surface_ shows it
    wl_subsurface* subsurface_ = nullptr;
    int pictureScale_ = 1;
    std::vector<std::unique_ptr<Buffer>> backings_;  // SDL's surface's, one a scale
    WaylandSurfaceSize backed_;                      // the size SDL's surface last got
    bool zeroRgb_ = false;
    bool bufferDamage_ = true;
    std::vector<std::unique_ptr<Buffer>> buffers_;
    Buffer* latest_ = nullptr;       // the one last sent, which holds the whole picture
    std::vector<PixelRect> damage_;  // painted since the last commit
    std::vector<PixelRect> boxes_;
    wl_callback* frame_ = nullptr;  // until the compositor showed the last frame
    Clock::time_point frameAskedAt_;
    bool frameOverdue_ = false;
};
}  // namespace

std::unique_ptr<WindowPresenter> makeWaylandPresenter(wl_display* display, wl_surface* surface,
                                                      std::function<WaylandSurfaceSize()> size,
                                                      bool squarePixels,
                                                      std::chrono::nanoseconds frameWait) {
    auto presenter = std::make_unique<WaylandPresenter>(display, surface, std::move(size),
                                                        squarePixels, frameWait);
    if (!presenter->usable()) return nullptr;
    return presenter;
}

std::unique_ptr<WindowPresenter> makeWaylandPresenter(SDL_Window* window, bool squarePixels) {
    SDL_SysWMinfo info{};
    SDL_VERSION(&info.version);
    if (SDL_GetWindowWMInfo(window, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_WAYLAND)
        return nullptr;
    return makeWaylandPresenter(
        info.info.wl.display, info.info.wl.surface,
        [window] {
            WaylandSurfaceSize size;
            SDL_GetWindowSizeInPixels(window, &size.pixels.w, &size.pixels.h);
            // SDL gives its surface a whole buffer scale on a doubled output.
            int w = 0;
            int h = 0;
            SDL_GetWindowSize(window, &w, &h);
            if (w > 0 && h > 0 && size.pixels.w % w == 0 && size.pixels.h % h == 0 &&
                size.pixels.w / w == size.pixels.h / h) {
                size.scale = std::max(1, size.pixels.w / w);
            }
            return size;
        },
        squarePixels);
}

}  // namespace linefigs
