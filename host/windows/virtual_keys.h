#pragma once

// What a Windows key message means, as the window's key mapping
// (host/input/key_mapping.h) takes it; kept free of windows.h so it is
// tested on every system.

#include "host/input/key_mapping.h"

namespace linefigs {

// The state a key message arrives in.
struct VirtualKeyState {
    bool ctrl = false;
    bool alt = false;
    bool shift = false;
    bool extended = false;  // bit 24 of the message: the grey keys, the pad's Enter
    bool repeat = false;    // bit 30: the key was already down
};

// The key press of WM_KEYDOWN or WM_SYSKEYDOWN with virtual key `virtualKey`.
// Ctrl+Break comes as VK_CANCEL and is the break request, as on the PC.
KeyPress keyPressOfVirtualKey(unsigned virtualKey, const VirtualKeyState& state);

// The UTF-8 of one UTF-16 unit of WM_CHAR, or of a pair of them: `high` is
// the first of a surrogate pair seen before, 0 when none. Empty while a pair
// is half read (the high unit is then kept in `high`).
std::string utf8OfCharMessage(unsigned unit, unsigned& high);

}  // namespace linefigs
