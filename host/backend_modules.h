#pragma once

#include <memory>
#include <string>

#include "host/backend.h"

// The window and terminal backends are shared modules loaded only when chosen,
// so a run without them never maps SDL or chafa and what those pull in.
// The screensaver is the window module's second entry point.
enum class BackendModule { window, screensaver, terminal };

// The chosen backend from its module: beside the running program first, then
// in the installed module folder. nullptr with the reason in `loadError` when
// the module cannot be loaded; nullptr with `loadError` empty when it loaded
// but its platform cannot be had.
std::unique_ptr<Backend> loadBackend(BackendModule module, const HostOptions& options,
                                     Screen& screen, Keyboard& keyboard, std::string& loadError);

// Each module's one entry point, looked up by name; plain pointers so the
// signature stays C-compatible. Returns a new backend, or nullptr as
// makeWindowBackend / makeTerminalBackend do.
extern "C" {
using BackendModuleEntry = Backend* (*)(const HostOptions* options, Screen* screen,
                                        Keyboard* keyboard);
Backend* linefigs_make_window_backend(const HostOptions* options, Screen* screen,
                                      Keyboard* keyboard);
Backend* linefigs_make_screensaver_backend(const HostOptions* options, Screen* screen,
                                           Keyboard* keyboard);
Backend* linefigs_make_terminal_backend(const HostOptions* options, Screen* screen,
                                        Keyboard* keyboard);
}
