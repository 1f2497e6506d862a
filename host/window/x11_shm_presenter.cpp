#include "host/window/x11_shm_presenter.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>
#include <sys/ipc.h>
#include <sys/shm.h>

#include <cstdint>
#include <span>

#include "host/presenting/picture_layout.h"
#include "host/window/frame_painter.h"

namespace linefigs {

namespace {
bool attachRefused = false;
int noteRefusal(Display* /*display*/, XErrorEvent* /*error*/) {
    attachRefused = true;
    return 0;
}

bool zeroRgb(const Visual* visual, int depth) {
    return visual != nullptr && (depth == 24 || depth == 32) && visual->red_mask == 0xFF0000 &&
           visual->green_mask == 0x00FF00 && visual->blue_mask == 0x0000FF;
}

// No completion is asked for and none awaited: every rectangle that changes
// is put again after it changed, so should the server read the memory while
// the next present paints it, it only shows that present's pixels a little
// early.
class X11ShmPresenter final : public WindowPresenter {
  public:
    X11ShmPresenter(Display* display, Window window, bool squarePixels)
        : display_(display),
          window_(window),
          painter_(squarePixels),
          gc_(XCreateGC(display, window, 0, nullptr)) {}

    ~X11ShmPresenter() override {
        dropImage();
        XFreeGC(display_, gc_);
        XFlush(display_);
    }
    X11ShmPresenter(const X11ShmPresenter&) = delete;
    X11ShmPresenter& operator=(const X11ShmPresenter&) = delete;

    // Makes the image as large as the window; false when it cannot be had.
    bool fitWindow() {
        XWindowAttributes attributes{};
        if (XGetWindowAttributes(display_, window_, &attributes) == 0) return false;
        if (!zeroRgb(attributes.visual, attributes.depth)) return false;
        if (image_ != nullptr && image_->width == attributes.width &&
            image_->height == attributes.height) {
            return true;
        }
        dropImage();
        return makeImage(attributes.visual, attributes.depth, attributes.width, attributes.height);
    }

    void present(const Screen& screen, bool whole) override {
        // Exposed or resized: the window may have another size now.
        if (whole || image_ == nullptr) {
            const XImage* before = image_;
            if (!fitWindow()) return;
            whole = whole || image_ != before;
        }
        const std::span<const PixelRect> written =
            painter_.paint(screen, whole, reinterpret_cast<std::uint32_t*>(image_->data),
                           image_->width, image_->height, image_->bytes_per_line / 4);
        if (written.empty()) return;
        for (const PixelRect& r : written) {
            XShmPutImage(display_, window_, gc_, image_, r.x, r.y, r.x, r.y,
                         static_cast<unsigned>(r.w), static_cast<unsigned>(r.h), False);
        }
        XFlush(display_);
    }

  private:
    bool makeImage(Visual* visual, int depth, int width, int height) {
        XImage* image =
            XShmCreateImage(display_, visual, static_cast<unsigned>(depth), ZPixmap, nullptr,
                            &segment_, static_cast<unsigned>(width), static_cast<unsigned>(height));
        if (image == nullptr) return false;
        if (image->bits_per_pixel != 32 || image->byte_order != LSBFirst) {
            XDestroyImage(image);
            return false;
        }
        const auto bytes = static_cast<std::size_t>(image->bytes_per_line) * height;
        segment_.shmid = shmget(IPC_PRIVATE, bytes, IPC_CREAT | 0600);
        if (segment_.shmid < 0) {
            XDestroyImage(image);
            return false;
        }
        void* memory = shmat(segment_.shmid, nullptr, 0);
        // Marked for removal at once: it goes when both sides have let go,
        // however the process ends.
        shmctl(segment_.shmid, IPC_RMID, nullptr);
        // shmat's failure is the address -1.
        if (reinterpret_cast<std::intptr_t>(memory) == -1) {
            XDestroyImage(image);
            return false;
        }
        segment_.shmaddr = image->data = static_cast<char*>(memory);
        segment_.readOnly = False;
        // A server on another machine refuses to attach: that is the answer,
        // not a fault to end the run for.
        attachRefused = false;
        const XErrorHandler previous = XSetErrorHandler(noteRefusal);
        const Status attached = XShmAttach(display_, &segment_);
        XSync(display_, False);
        XSetErrorHandler(previous);
        if (attached == 0 || attachRefused) {
            shmdt(segment_.shmaddr);
            image->data = nullptr;
            XDestroyImage(image);
            return false;
        }
        image_ = image;
        return true;
    }

    void dropImage() {
        if (image_ == nullptr) return;
        // The server lets go of the memory before we do.
        XShmDetach(display_, &segment_);
        XSync(display_, False);
        shmdt(segment_.shmaddr);
        image_->data = nullptr;
        XDestroyImage(image_);
        image_ = nullptr;
    }

    Display* display_;
    Window window_;
    FramePainter painter_;
    GC gc_;
    XShmSegmentInfo segment_{};
    XImage* image_ = nullptr;
};
}  // namespace

std::unique_ptr<WindowPresenter> makeX11ShmPresenter(SDL_Window* window, bool squarePixels) {
    SDL_SysWMinfo info{};
    SDL_VERSION(&info.version);
    if (SDL_GetWindowWMInfo(window, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11)
        return nullptr;
    Display* display = info.info.x11.display;
    if (XShmQueryExtension(display) == False) return nullptr;
    auto presenter = std::make_unique<X11ShmPresenter>(display, info.info.x11.window, squarePixels);
    if (!presenter->fitWindow()) return nullptr;
    return presenter;
}

}  // namespace linefigs
