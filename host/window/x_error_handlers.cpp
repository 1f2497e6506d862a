#include "host/window/x_error_handlers.h"

#include <X11/Xlib.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <utility>

namespace linefigs {

namespace {
std::function<void()> displayLostAction;
std::string firstRefusal;

// Codes from 128 up are an extension's, whose name only a request would tell,
// and an error handler must not make one.
constexpr int firstExtensionCode = 128;

std::string requestName(Display* display, const XErrorEvent& error) {
    const std::string major = std::to_string(error.request_code);
    if (error.request_code >= firstExtensionCode)
        return "extension request " + major + "." + std::to_string(error.minor_code);
    char name[128] = {};
    XGetErrorDatabaseText(display, "XRequest", major.c_str(), "", name, sizeof name);
    return name[0] != '\0' ? std::string(name) : "request " + major;
}

// A refused request is not fatal to Xlib; the backends see it and end the run
// themselves, so the recording and the window are given back as usual.
int onRequestRefused(Display* display, XErrorEvent* error) {
    if (!firstRefusal.empty()) return 0;
    char text[256] = {};
    XGetErrorText(display, error->error_code, text, sizeof text);
    firstRefusal = "linefigs: the X server refused " + requestName(display, *error) + ": " + text;
    std::cerr << firstRefusal << '\n';
    return 0;
}

[[noreturn]] int onConnectionLost(Display* display) {
    std::cerr << "linefigs: lost the connection to the X display " << XDisplayString(display)
              << '\n';
    if (displayLostAction) std::exchange(displayLostAction, nullptr)();
    std::fflush(nullptr);
    // Xlib's state is broken now: nothing may run that would touch it again,
    // neither SDL's clean-up nor destructors at exit.
    std::_Exit(1);
}
}  // namespace

void installXErrorHandlers() {
    // A write to a server that has gone raises SIGPIPE, which would end the
    // process silently before Xlib could see the connection is lost.
    std::signal(SIGPIPE, SIG_IGN);
    XSetErrorHandler(onRequestRefused);
    XSetIOErrorHandler(onConnectionLost);
}

void onDisplayLost(std::function<void()> action) {
    displayLostAction = std::move(action);
}

const std::string& refusedXRequest() {
    return firstRefusal;
}

}  // namespace linefigs
