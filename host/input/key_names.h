#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "support/keyboard.h"

namespace linefigs {

// PC scan codes of the keys that have no character code.
namespace scanCode {
inline constexpr std::uint8_t f1 = 59;  // F1-F10 are 59-68
inline constexpr std::uint8_t f10 = 68;
inline constexpr std::uint8_t home = 71;
inline constexpr std::uint8_t up = 72;
inline constexpr std::uint8_t pageUp = 73;
inline constexpr std::uint8_t left = 75;
inline constexpr std::uint8_t right = 77;
inline constexpr std::uint8_t end = 79;
inline constexpr std::uint8_t down = 80;
inline constexpr std::uint8_t pageDown = 81;
inline constexpr std::uint8_t insert = 82;
inline constexpr std::uint8_t del = 83;
}  // namespace scanCode

// A key, or the break request, as it is named on the command line.
struct NamedKey {
    Key key{};
    bool isBreak = false;

    friend bool operator==(const NamedKey& a, const NamedKey& b) {
        return a.isBreak == b.isBreak && a.key.character == b.key.character &&
               a.key.scanCode == b.key.scanCode;
    }
};

// One printable character stands for itself; longer texts are key names, in
// any letter case: esc, space, enter, tab, backspace, f1-f10, up, down, left,
// right, home, end, pgup, pgdn, ins, del, ctrl-a ... ctrl-z, break.
std::optional<NamedKey> keyFromName(std::string_view name);

// The names keyFromName accepts, for help texts.
inline constexpr const char* keyNameList =
    "a printable character, esc, space, enter, tab, backspace, f1-f10, up, down, left, right, "
    "home, end, pgup, pgdn, ins, del, ctrl-a ... ctrl-z, break";

}  // namespace linefigs
