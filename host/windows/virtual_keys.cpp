/*
 * Turns the numbers in Windows key and character messages into the program's key names and UTF-8
 * text. keyPressOfVirtualKey names the key through nameOf, which tries the ranges and single keys
 * first and then the grey and pad tables, and adds the modifiers. utf8OfCharMessage works apart
 * from it and keeps its only state, half of a surrogate pair, in the caller's variable.
 */
#include "host/windows/virtual_keys.h"

#include <cstdint>
#include <string>

namespace linefigs {

namespace {
// Windows' virtual key codes (WinUser.h), by their documented values.
namespace vk {
constexpr unsigned cancel = 0x03;  // Ctrl+Break
constexpr unsigned back = 0x08;
constexpr unsigned tab = 0x09;
constexpr unsigned enter = 0x0D;
constexpr unsigned pause = 0x13;
constexpr unsigned escape = 0x1B;
constexpr unsigned prior = 0x21;
constexpr unsigned next = 0x22;
constexpr unsigned end = 0x23;
constexpr unsigned home = 0x24;
constexpr unsigned left = 0x25;
constexpr unsigned up = 0x26;
constexpr unsigned right = 0x27;
constexpr unsigned down = 0x28;
constexpr unsigned clear = 0x0C;  // the pad's 5 without Num Lock
constexpr unsigned insert = 0x2D;
constexpr unsigned del = 0x2E;
// Letters, pad digits and function keys have consecutive codes, so the two ends of each range are
// enough.
constexpr unsigned letterA = 0x41;
constexpr unsigned letterZ = 0x5A;
constexpr unsigned numpad0 = 0x60;
constexpr unsigned numpad9 = 0x69;
constexpr unsigned decimal = 0x6E;
constexpr unsigned f1 = 0x70;
constexpr unsigned f12 = 0x7B;
}  // namespace vk

// Without Num Lock the pad's keys come as the cursor keys they are printed
// with, told apart from the grey ones by not being extended.
KeyName padKeyOf(unsigned virtualKey) {
    switch (virtualKey) {
        case vk::insert:
            return KeyName::Pad0;
        case vk::end:
            return KeyName::Pad1;
        case vk::down:
            return KeyName::Pad2;
        case vk::next:
            return KeyName::Pad3;
        case vk::left:
            return KeyName::Pad4;
        // Has no counterpart in greyKeyOf, so it names the pad's 5 whether extended or not.
        case vk::clear:
            return KeyName::Pad5;
        case vk::right:
            return KeyName::Pad6;
        case vk::home:
            return KeyName::Pad7;
        case vk::up:
            return KeyName::Pad8;
        case vk::prior:
            return KeyName::Pad9;
        case vk::del:
            return KeyName::PadPeriod;
        default:
            return KeyName::Other;
    }
}

KeyName greyKeyOf(unsigned virtualKey) {
    switch (virtualKey) {
        case vk::insert:
            return KeyName::Insert;
        case vk::del:
            return KeyName::Del;
        case vk::home:
            return KeyName::Home;
        case vk::end:
            return KeyName::End;
        case vk::prior:
            return KeyName::PageUp;
        case vk::next:
            return KeyName::PageDown;
        case vk::left:
            return KeyName::Left;
        case vk::right:
            return KeyName::Right;
        case vk::up:
            return KeyName::Up;
        case vk::down:
            return KeyName::Down;
        default:
            return KeyName::Other;
    }
}

KeyName nameOf(unsigned virtualKey, bool extended) {
    if (virtualKey >= vk::letterA && virtualKey <= vk::letterZ) return KeyName::Letter;
    if (virtualKey >= vk::f1 && virtualKey <= vk::f12) {
        // Needs F1 to F12 to be consecutive in KeyName: 0x72 is two past f1 and gives F3.
        return static_cast<KeyName>(static_cast<unsigned>(KeyName::F1) + (virtualKey - vk::f1));
    }
    // With Num Lock the pad types digits, which come as characters.
    if (virtualKey >= vk::numpad0 && virtualKey <= vk::numpad9) return KeyName::Other;
    switch (virtualKey) {
        case vk::cancel:
        case vk::pause:
            return KeyName::Pause;
        case vk::escape:
            return KeyName::Escape;
        case vk::enter:
            // Both Enter keys share one code; only the extended flag tells them apart.
            return extended ? KeyName::PadEnter : KeyName::Enter;
        case vk::back:
            return KeyName::Backspace;
        case vk::tab:
            return KeyName::Tab;
        // With Num Lock this key types its character, as the pad's digits do.
        case vk::decimal:
            return KeyName::Other;
        default:
            break;
    }
    const KeyName grey = greyKeyOf(virtualKey);
    // Home (0x24) with the extended flag is the grey Home; without it the lookup goes on to the
    // pad table and gives Pad7.
    if (grey != KeyName::Other && extended) return grey;
    const KeyName pad = padKeyOf(virtualKey);
    return pad != KeyName::Other ? pad : grey;
}
}  // namespace

KeyPress keyPressOfVirtualKey(unsigned virtualKey, const VirtualKeyState& state) {
    KeyPress press;
    press.name = nameOf(virtualKey, state.extended);
    if (press.name == KeyName::Letter) {
        // Always lower case, with Shift told separately in press.shift: 0x43 is two past letterA
        // and gives 'c'.
        press.letter = static_cast<char>('a' + (virtualKey - vk::letterA));
    }
    // Ctrl+Break is sent as its own key, without Ctrl's message telling.
    press.ctrl = state.ctrl || virtualKey == vk::cancel;
    press.alt = state.alt;
    press.shift = state.shift;
    // Windows has resolved Num Lock already: a pad key that types a digit
    // comes as VK_NUMPADn (and its character), one that moves as a cursor key.
    press.numLock = false;
    press.repeat = state.repeat;
    return press;
}

std::string utf8OfCharMessage(unsigned unit, unsigned& high) {
    unit &= 0xFFFF;
    std::uint32_t code = unit;
    if (unit >= 0xD800 && unit <= 0xDBFF) {
        // A second high unit in a row replaces the first.
        high = unit;
        return {};
    }
    if (unit >= 0xDC00 && unit <= 0xDFFF) {
        // A low unit with no high one before it has no meaning and is dropped.
        if (high == 0) return {};
        // 0xD83D then 0xDE00: 0x10000 + (0x3D << 10) + 0x200 is 0x1F600, which leaves as F0 9F 98
        // 80.
        code = 0x10000 + ((high - 0xD800) << 10) + (unit - 0xDC00);
    }
    // Cleared for an ordinary unit as well, so a high unit without its partner is forgotten and
    // cannot join a later low one.
    high = 0;
    std::string utf8;
    if (code < 0x80) {
        utf8 += static_cast<char>(code);
    } else if (code < 0x800) {
        // 0xE9 gives C3 A9: the top five bits in the first byte, the lower six in the second.
        utf8 += static_cast<char>(0xC0 | (code >> 6));
        utf8 += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        utf8 += static_cast<char>(0xE0 | (code >> 12));
        utf8 += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        utf8 += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        utf8 += static_cast<char>(0xF0 | (code >> 18));
        utf8 += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        utf8 += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        utf8 += static_cast<char>(0x80 | (code & 0x3F));
    }
    return utf8;
}

}  // namespace linefigs
