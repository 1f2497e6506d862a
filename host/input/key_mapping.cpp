#include "host/input/key_mapping.h"

#include "host/input/key_names.h"

namespace linefigs {

namespace {
// A key carries a character code with scan 0, or character 0 with a scan code, which is how the
// two sorts are told apart.
KeyAction deliver(std::uint8_t character, std::uint8_t scan = 0) {
    return {KeyAction::Kind::Key, Key{character, scan}};
}
KeyAction scanKey(std::uint8_t scan) {
    return deliver(0, scan);
}
KeyAction nothing() {
    return {};
}

// The number pad without Num Lock: the cursor and editing keys printed on it.
KeyAction padKey(KeyName name) {
    // Called only with Num Lock off; the digits' positions on the pad decide the direction, so
    // Pad8 is up and Pad2 is down.
    switch (name) {
        case KeyName::Pad7:
            return scanKey(scanCode::home);
        case KeyName::Pad8:
            return scanKey(scanCode::up);
        case KeyName::Pad9:
            return scanKey(scanCode::pageUp);
        case KeyName::Pad4:
            return scanKey(scanCode::left);
        case KeyName::Pad6:
            return scanKey(scanCode::right);
        case KeyName::Pad1:
            return scanKey(scanCode::end);
        case KeyName::Pad2:
            return scanKey(scanCode::down);
        case KeyName::Pad3:
            return scanKey(scanCode::pageDown);
        case KeyName::Pad0:
            return scanKey(scanCode::insert);
        case KeyName::PadPeriod:
            return scanKey(scanCode::del);
        default:
            return nothing();  // pad5 has no function without Num Lock
    }
}
}  // namespace

KeyAction actionFor(const KeyPress& press) {
    const KeyName name = press.name;
    if (name >= KeyName::F1 && name <= KeyName::F10) {
        const auto index = static_cast<int>(name) - static_cast<int>(KeyName::F1);
        return scanKey(static_cast<std::uint8_t>(scanCode::f1 + index));
    }
    switch (name) {
        case KeyName::Letter:
            // Copy, as terminals have it; the program never sees this Ctrl+C.
            if (press.ctrl && press.shift && !press.alt && press.letter == 'c') {
                return press.repeat ? nothing() : KeyAction{KeyAction::Kind::CopyFigure};
            }
            // AltGr arrives as Ctrl+Alt on some systems and types a character.
            if (press.ctrl && !press.alt && press.letter >= 'a' && press.letter <= 'z') {
                return deliver(static_cast<std::uint8_t>(press.letter - 'a' + 1));
            }
            return nothing();
        case KeyName::Escape:
            return deliver(27);
        case KeyName::Enter:
        case KeyName::PadEnter:
            if (press.alt) {
                return press.repeat ? nothing() : KeyAction{KeyAction::Kind::ToggleFullscreen};
            }
            return deliver(13);
        case KeyName::Backspace:
            return deliver(8);
        case KeyName::Tab:
            return press.shift ? scanKey(15) : deliver(9);  // Shift+Tab is 0, 15
        case KeyName::F11:
            return press.repeat ? nothing() : KeyAction{KeyAction::Kind::ToggleFullscreen};
        case KeyName::F12:
            if (press.repeat) return nothing();
            return KeyAction{press.shift ? KeyAction::Kind::SvgPicture
                                         : KeyAction::Kind::Screenshot};
        case KeyName::Up:
            return scanKey(scanCode::up);
        case KeyName::Down:
            return scanKey(scanCode::down);
        case KeyName::Left:
            return scanKey(scanCode::left);
        case KeyName::Right:
            return scanKey(scanCode::right);
        case KeyName::Home:
            return scanKey(scanCode::home);
        case KeyName::End:
            return scanKey(scanCode::end);
        case KeyName::PageUp:
            return scanKey(scanCode::pageUp);
        case KeyName::PageDown:
            return scanKey(scanCode::pageDown);
        case KeyName::Insert:
            return scanKey(scanCode::insert);
        case KeyName::Del:
            return scanKey(scanCode::del);
        case KeyName::Pause:
            // Pause alone held the PC still until the next key; nothing to do here.
            return press.ctrl ? KeyAction{KeyAction::Kind::BreakRequest} : nothing();
        case KeyName::Pad0:
        case KeyName::Pad1:
        case KeyName::Pad2:
        case KeyName::Pad3:
        case KeyName::Pad4:
        case KeyName::Pad5:
        case KeyName::Pad6:
        case KeyName::Pad7:
        case KeyName::Pad8:
        case KeyName::Pad9:
        case KeyName::PadPeriod:
            // With Num Lock on, the pad types digits, which arrive as text.
            return press.numLock ? nothing() : padKey(name);
        default:
            return nothing();
    }
}

std::vector<Key> keysForText(std::string_view utf8, bool ctrlHeld, bool altHeld) {
    std::vector<Key> keys;
    // With both Ctrl and Alt held the text is kept, since that is how AltGr may arrive; actionFor
    // yields nothing for a letter in that case.
    if (ctrlHeld && !altHeld) return keys;
    for (const char c : utf8) {
        // Where char is signed, bytes from 128 on would be negative; the cast makes them 128-255.
        // The two bytes of a UTF-8 "é", 195 and 169, are then both dropped by the range test.
        const auto code = static_cast<std::uint8_t>(c);
        // Control codes come from key presses only; bytes from 128 on belong
        // to characters outside ASCII.
        if (code >= 32 && code <= 126) keys.push_back(Key{code, 0});
    }
    return keys;
}

}  // namespace linefigs
