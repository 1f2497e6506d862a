#include "host/window/sdl_start.h"

#include <SDL.h>
#include <wayland-client.h>

#include <cstdarg>

#include <string>
#include <string_view>

#include "host/window/x_error_handlers.h"

namespace linefigs {

namespace {
// libwayland's own lines are for its developers: SDL tries Wayland after an
// X display it cannot reach, where libwayland says "XDG_RUNTIME_DIR is
// invalid or not set", and the run then says in its own words what is wrong.
extern "C" void quietWaylandLog(const char* /*format*/, va_list /*arguments*/) {}
}  // namespace

bool startSdlVideo(SdlStart start, std::string& why) {
    // SIGINT is the keyboard's break request and SIGTERM ends the run through
    // our own handlers; SDL must not turn them into a quit event.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    // A screensaver must not keep the display's own screen saver away.
    if (start.allowScreensaver) SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    // The window's surface is written by us; SDL should send it as it is
    // rather than through an OpenGL texture.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    wl_log_set_handler_client(quietWaylandLog);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        why = SDL_GetError();
        SDL_Quit();
        return false;
    }
    const std::string_view driver = SDL_GetCurrentVideoDriver();
    // When the display cannot be reached, SDL falls back to a driver that
    // shows nothing; a window nobody can see is no window, unless asked for.
    const char* asked = SDL_getenv("SDL_VIDEODRIVER");
    if ((asked == nullptr || *asked == '\0') && (driver == "offscreen" || driver == "dummy")) {
        const char* display = SDL_getenv("DISPLAY");
        why = std::string("cannot reach the display") +
              (display != nullptr && *display != '\0' ? std::string(" ") + display : "");
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        SDL_Quit();
        return false;
    }
    // After SDL's, which would print Xlib's raw text and end the process.
    if (driver == "x11") installXErrorHandlers();
    return true;
}

}  // namespace linefigs
