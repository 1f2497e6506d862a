#pragma once

#include <cstdint>
#include <string>

namespace linefigs {

// The X root window's id, which SDL has no way to name; 0 with the reason in
// `why` when the display cannot be opened. Kept apart because Xlib's own
// `Screen` type clashes with ours.
std::uint64_t rootWindowId(std::string& why);

}  // namespace linefigs
