#pragma once

// What a browser's key press means to the program, kept free of the browser's
// types so it can be tested natively. It names the press as the window does
// and leaves the meaning to the window's key mapping, so both give the same
// key strings.

#include <string_view>

#include "host/input/key_mapping.h"

namespace linefigs {

// The fields of a DOM KeyboardEvent that matter here.
struct BrowserKeyPress {
    std::string_view key;   // KeyboardEvent.key: "a", "A", " ", "Escape", "F1", "ArrowUp" ...
    std::string_view code;  // KeyboardEvent.code: "KeyA", "Digit1", "Numpad7" ...
    bool ctrl = false;
    bool alt = false;
    bool shift = false;
    bool meta = false;
    bool repeat = false;
};

// Ctrl+C and Ctrl+Pause are the break request. Presses the program has no
// use for (and every press with the Meta key, and F12) come back as none, so
// the browser keeps its own shortcuts.
KeyAction actionForBrowserKey(const BrowserKeyPress& press);

}  // namespace linefigs
