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
    Other,  // anything that types a character, or is of no use
    Letter,
    Escape,
    Enter,
    Backspace,
    Tab,
    F1,
    F2,
    F3,
    F4,
    F5,
    F6,
    F7,
    F8,
    F9,
    F10,
    F11,
    F12,
    Up,
    Down,
    Left,
    Right,
    Home,
    End,
    PageUp,
    PageDown,
    Insert,
    Del,
    Pause,
    // The number pad's keys, which move the cursor while Num Lock is off.
    Pad0,
    Pad1,
    Pad2,
    Pad3,
    Pad4,
    Pad5,
    Pad6,
    Pad7,
    Pad8,
    Pad9,
    PadPeriod,
    PadEnter,
};

struct KeyPress {
    KeyName name = KeyName::Other;
    char letter = 0;  // 'a'-'z' when name is letter
    bool ctrl = false;
    bool alt = false;  // Alt or AltGr
    bool shift = false;
    bool numLock = false;
    bool repeat = false;  // a repeat of a key held down
};

struct KeyAction {
    enum class Kind : std::uint8_t {
        None,
        Key,               // deliver `key` to the program
        BreakRequest,      // Ctrl+Pause
        ToggleFullscreen,  // Alt+Enter or F11
        Screenshot,        // F12
        SvgPicture,        // Shift+F12
        CopyFigure,        // Ctrl+Shift+C: the command that shows the figure
    };
    Kind kind = Kind::None;
    Key key{};
};

KeyAction actionFor(const KeyPress& press);

// The keys typed as text (UTF-8): every printable ASCII character 32-126 in
// order; other characters have no code here and are dropped. While Ctrl is held without
// Alt the key press has already delivered the key, so text is ignored.
std::vector<Key> keysForText(std::string_view utf8, bool ctrlHeld, bool altHeld);

}  // namespace linefigs
