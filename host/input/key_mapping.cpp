#include "host/input/key_mapping.h"

#include "host/input/key_names.h"

namespace linefigs {

namespace {
KeyAction deliver(std::uint8_t character, std::uint8_t scan = 0) {
    return {KeyAction::Kind::key, Key{character, scan}};
}
KeyAction scanKey(std::uint8_t scan) {
    return deliver(0, scan);
}
KeyAction nothing() {
    return {};
}

// The number pad without Num Lock: the cursor and editing keys printed on it.
KeyAction padKey(KeyName name) {
    switch (name) {
        case KeyName::pad7:
            return scanKey(scanCode::home);
        case KeyName::pad8:
            return scanKey(scanCode::up);
        case KeyName::pad9:
            return scanKey(scanCode::pageUp);
        case KeyName::pad4:
            return scanKey(scanCode::left);
        case KeyName::pad6:
            return scanKey(scanCode::right);
        case KeyName::pad1:
            return scanKey(scanCode::end);
        case KeyName::pad2:
            return scanKey(scanCode::down);
        case KeyName::pad3:
            return scanKey(scanCode::pageDown);
        case KeyName::pad0:
            return scanKey(scanCode::insert);
        case KeyName::padPeriod:
            return scanKey(scanCode::del);
        default:
            return nothing();  // pad5 has no function without Num Lock
    }
}
}  // namespace

KeyAction actionFor(const KeyPress& press) {
    const KeyName name = press.name;
    if (name >= KeyName::f1 && name <= KeyName::f10) {
        const auto index = static_cast<int>(name) - static_cast<int>(KeyName::f1);
        return scanKey(static_cast<std::uint8_t>(scanCode::f1 + index));
    }
    switch (name) {
        case KeyName::letter:
            // AltGr arrives as Ctrl+Alt on some systems and types a character.
            if (press.ctrl && !press.alt && press.letter >= 'a' && press.letter <= 'z') {
                return deliver(static_cast<std::uint8_t>(press.letter - 'a' + 1));
            }
            return nothing();
        case KeyName::escape:
            return deliver(27);
        case KeyName::enter:
        case KeyName::padEnter:
            if (press.alt) {
                return press.repeat ? nothing() : KeyAction{KeyAction::Kind::toggleFullscreen};
            }
            return deliver(13);
        case KeyName::backspace:
            return deliver(8);
        case KeyName::tab:
            return press.shift ? scanKey(15) : deliver(9);  // Shift+Tab is 0, 15
        case KeyName::f11:
            return press.repeat ? nothing() : KeyAction{KeyAction::Kind::toggleFullscreen};
        case KeyName::f12:
            if (press.repeat) return nothing();
            return KeyAction{press.shift ? KeyAction::Kind::svgPicture
                                         : KeyAction::Kind::screenshot};
        case KeyName::up:
            return scanKey(scanCode::up);
        case KeyName::down:
            return scanKey(scanCode::down);
        case KeyName::left:
            return scanKey(scanCode::left);
        case KeyName::right:
            return scanKey(scanCode::right);
        case KeyName::home:
            return scanKey(scanCode::home);
        case KeyName::end:
            return scanKey(scanCode::end);
        case KeyName::pageUp:
            return scanKey(scanCode::pageUp);
        case KeyName::pageDown:
            return scanKey(scanCode::pageDown);
        case KeyName::insert:
            return scanKey(scanCode::insert);
        case KeyName::del:
            return scanKey(scanCode::del);
        case KeyName::pause:
            // Pause alone held the PC still until the next key; nothing to do here.
            return press.ctrl ? KeyAction{KeyAction::Kind::breakRequest} : nothing();
        case KeyName::pad0:
        case KeyName::pad1:
        case KeyName::pad2:
        case KeyName::pad3:
        case KeyName::pad4:
        case KeyName::pad5:
        case KeyName::pad6:
        case KeyName::pad7:
        case KeyName::pad8:
        case KeyName::pad9:
        case KeyName::padPeriod:
            // With Num Lock on, the pad types digits, which arrive as text.
            return press.numLock ? nothing() : padKey(name);
        default:
            return nothing();
    }
}

std::vector<Key> keysForText(std::string_view utf8, bool ctrlHeld, bool altHeld) {
    std::vector<Key> keys;
    if (ctrlHeld && !altHeld) return keys;
    for (const char c : utf8) {
        const auto code = static_cast<std::uint8_t>(c);
        // Control codes come from key presses only; bytes from 128 on belong
        // to characters outside ASCII.
        if (code >= 32 && code <= 126) keys.push_back(Key{code, 0});
    }
    return keys;
}

}  // namespace linefigs
