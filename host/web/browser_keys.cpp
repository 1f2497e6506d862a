#include "host/web/browser_keys.h"

#include <array>
#include <utility>

namespace linefigs {

namespace {
constexpr std::array<std::pair<std::string_view, KeyName>, 18> namedKeys{{
    {"Escape", KeyName::Escape},
    {"Esc", KeyName::Escape},
    {"Enter", KeyName::Enter},
    {"Backspace", KeyName::Backspace},
    {"Tab", KeyName::Tab},
    {"ArrowUp", KeyName::Up},
    {"ArrowDown", KeyName::Down},
    {"ArrowLeft", KeyName::Left},
    {"ArrowRight", KeyName::Right},
    {"Home", KeyName::Home},
    {"End", KeyName::End},
    {"PageUp", KeyName::PageUp},
    {"PageDown", KeyName::PageDown},
    {"Insert", KeyName::Insert},
    {"Delete", KeyName::Del},
    {"Pause", KeyName::Pause},
    // Ctrl+Pause is reported as "Cancel" on most systems.
    {"Cancel", KeyName::Pause},
    {"F11", KeyName::F11},
}};

KeyName keyNameOf(std::string_view key) {
    // F1-F10 by number; "F11" is in the table, "F12" stays the browser's.
    if (key.size() >= 2 && key.size() <= 3 && key[0] == 'F') {
        int number = 0;
        for (const char c : key.substr(1)) {
            if (c < '0' || c > '9') return KeyName::Other;
            number = number * 10 + (c - '0');
        }
        if (number >= 1 && number <= 10) {
            return static_cast<KeyName>(static_cast<int>(KeyName::F1) + number - 1);
        }
    }
    for (const auto& [name, keyName] : namedKeys) {
        if (key == name) return keyName;
    }
    return KeyName::Other;
}

// The letter key by its place ("KeyC"), which Ctrl combinations need: the
// character it types depends on the layout, and may be no Latin letter at all.
char letterOf(std::string_view code) {
    if (code.size() == 4 && code.starts_with("Key") && code[3] >= 'A' && code[3] <= 'Z') {
        return static_cast<char>(code[3] - 'A' + 'a');
    }
    return 0;
}

// One character, however many UTF-8 bytes it takes: a key that types it.
bool typesCharacter(std::string_view key) {
    if (key.empty()) return false;
    const auto lead = static_cast<unsigned char>(key[0]);
    const std::size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    return key.size() == length;
}
}  // namespace

KeyAction actionForBrowserKey(const BrowserKeyPress& press) {
    if (press.meta) return {};
    KeyPress named;
    named.ctrl = press.ctrl;
    named.alt = press.alt;
    named.shift = press.shift;
    named.repeat = press.repeat;
    // Keys of the number pad arrive already named for Num Lock's state.
    named.numLock = true;

    const char letter = letterOf(press.code);
    if (press.ctrl && !press.alt && letter != 0) {
        if (letter == 'c') return {KeyAction::Kind::BreakRequest, {}};
        named.name = KeyName::Letter;
        named.letter = letter;
        return actionFor(named);
    }
    if (typesCharacter(press.key)) {
        const std::vector<Key> keys = keysForText(press.key, press.ctrl, press.alt);
        if (keys.empty()) return {};
        return {KeyAction::Kind::Key, keys.front()};
    }
    named.name = keyNameOf(press.key);
    const KeyAction action = actionFor(named);
    return action.kind == KeyAction::Kind::Screenshot ? KeyAction{} : action;
}

}  // namespace linefigs
