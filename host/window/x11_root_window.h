#pragma once

#include <cstdint>
#include <string>

namespace linefigs {

// The X root window's id, which SDL has no way to name; 0 with the reason in
// `why` when the display cannot be opened. Xlib is seen by the X files only:
// its macros (None, Status, Bool, Success) are no respecters of namespaces and
// would rewrite enumerators such as KeyAction::Kind::None wherever it is included.
std::uint64_t rootWindowId(std::string& why);

// Whether a window id someone handed over names a window on the display,
// asked before SDL is given it, since SDL would draw into nothing.
enum class WindowLookup { Exists, Missing, NoDisplay };
WindowLookup lookUpWindow(std::uint64_t id);

}  // namespace linefigs
