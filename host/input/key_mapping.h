#pragma once

// What a key press in the window means to the program, kept free of SDL so it
// can be tested. Characters come from the window's text input; a key press
// only yields the keys that type no character there (Esc, Enter, Ctrl+letter,
// the function, cursor and editing keys), so no key is delivered twice.

#include <cstdint>
#include <string_view>
#include <vector>

#include "support/keyboard.h"

namespace linefigs {

enum class KeyName : std::uint8_t {
    other,  // anything that types a character, or is of no use
    letter,
    escape,
    enter,
    backspace,
    tab,
    f1,
    f2,
    f3,
    f4,
    f5,
    f6,
    f7,
    f8,
    f9,
    f10,
    f11,
    f12,
    up,
    down,
    left,
    right,
    home,
    end,
    pageUp,
    pageDown,
    insert,
    del,
    pause,
    // The number pad's keys, which move the cursor while Num Lock is off.
    pad0,
    pad1,
    pad2,
    pad3,
    pad4,
    pad5,
    pad6,
    pad7,
    pad8,
    pad9,
    padPeriod,
    padEnter,
};

struct KeyPress {
    KeyName name = KeyName::other;
    char letter = 0;  // 'a'-'z' when name is letter
    bool ctrl = false;
    bool alt = false;  // Alt or AltGr
    bool shift = false;
    bool numLock = false;
    bool repeat = false;  // a repeat of a key held down
};

struct KeyAction {
    enum class Kind : std::uint8_t {
        none,
        key,               // deliver `key` to the program
        breakRequest,      // Ctrl+Pause
        toggleFullscreen,  // Alt+Enter or F11
        screenshot,        // F12
        svgPicture,        // Shift+F12
    };
    Kind kind = Kind::none;
    Key key{};
};

KeyAction actionFor(const KeyPress& press);

// The keys typed as text (UTF-8): every printable ASCII character 32-126 in
// order; other characters have no code here and are dropped. While Ctrl is held without
// Alt the key press has already delivered the key, so text is ignored.
std::vector<Key> keysForText(std::string_view utf8, bool ctrlHeld, bool altHeld);

}  // namespace linefigs
