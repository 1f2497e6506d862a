#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "host/backend.h"

namespace linefigs {

// The window and terminal backends are shared modules loaded only when chosen,
// so a run without them never maps SDL or chafa and what those pull in.
// The screensaver is the window module's second entry point.
enum class BackendModule { Window, Screensaver, Terminal };

// The chosen backend from its module. nullptr with the reason in `loadError`
// ("PATH: what is wrong") when the module is missing, cannot be loaded, lacks
// its entry or was built for another program; nullptr with `loadError` empty
// when it loaded but its platform cannot be had. `missing`, when given, tells
// whether the failure was that no file of the module's name is there at all.
std::unique_ptr<Backend> loadBackend(BackendModule module, const HostOptions& options,
                                     Screen& screen, Keyboard& keyboard, std::string& loadError,
                                     bool* missing = nullptr);

// Where a program in `programFolder` looks for its modules, in order: a
// program in its build tree (`buildFolder`) only beside itself, so that an
// installed module never stands in for one of the tree's; any other beside
// itself, then in `relativeModuleFolder` from there (an install, even moved).
std::vector<std::filesystem::path> moduleFolders(const std::filesystem::path& programFolder,
                                                 const std::filesystem::path& buildFolder,
                                                 const std::filesystem::path& relativeModuleFolder);

// Each module's one entry point, looked up by name; plain pointers so the
// signature stays C-compatible. Returns a new backend, or nullptr as
// makeWindowBackend / makeTerminalBackend do.
extern "C" {
// Each module's stamp, checked against the program's before anything else of
// the module is used.
extern const char linefigs_module_stamp[];
using BackendModuleEntry = Backend* (*)(const HostOptions* options, Screen* screen,
                                        Keyboard* keyboard);
Backend* linefigs_make_window_backend(const HostOptions* options, Screen* screen,
                                      Keyboard* keyboard);
Backend* linefigs_make_screensaver_backend(const HostOptions* options, Screen* screen,
                                           Keyboard* keyboard);
Backend* linefigs_make_terminal_backend(const HostOptions* options, Screen* screen,
                                        Keyboard* keyboard);
}

}  // namespace linefigs
