/*
 * Looks up a key by its written name, trying the forms in turn: a single character as it stands,
 * then, in lower case, the break request, the fixed table, Ctrl with a letter, and the function
 * keys. A text that fits none of them gives nullopt.
 */
#include "host/input/key_names.h"

#include <array>
#include <cctype>
#include <string>

namespace linefigs {

namespace {
struct Entry {
    std::string_view name;
    Key key;
};

constexpr Key character(std::uint8_t code) {
    return {code, 0};
}
constexpr Key scan(std::uint8_t code) {
    return {0, code};
}

// Names must be in lower case here, because they are compared with the lowered input.
constexpr std::array<Entry, 15> namedKeys{{
    {"esc", character(27)},
    {"space", character(32)},
    {"enter", character(13)},
    {"tab", character(9)},
    {"backspace", character(8)},
    {"up", scan(scanCode::up)},
    {"down", scan(scanCode::down)},
    {"left", scan(scanCode::left)},
    {"right", scan(scanCode::right)},
    {"home", scan(scanCode::home)},
    {"end", scan(scanCode::end)},
    {"pgup", scan(scanCode::pageUp)},
    {"pgdn", scan(scanCode::pageDown)},
    {"ins", scan(scanCode::insert)},
    {"del", scan(scanCode::del)},
}};
}  // namespace

std::optional<NamedKey> keyFromName(std::string_view name) {
    if (name.size() == 1) {
        // Taken before lowering, so "A" and "a" stay different keys, and "f" is the letter rather
        // than an incomplete function key.
        const auto code = static_cast<unsigned char>(name[0]);
        if (code < 32 || code > 126) return std::nullopt;
        return NamedKey{character(code)};
    }
    std::string lower;
    for (char c : name)
        lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));

    // The key stays empty; callers must look at isBreak first.
    if (lower == "break") return NamedKey{{}, true};
    for (const Entry& entry : namedKeys) {
        if (lower == entry.name) return NamedKey{entry.key};
    }
    // Ctrl and a letter give the codes 1-26, so ctrl-c is 3 like a break.
    if (lower.size() == 6 && lower.starts_with("ctrl-") && lower[5] >= 'a' && lower[5] <= 'z') {
        return NamedKey{character(static_cast<std::uint8_t>(lower[5] - 'a' + 1))};
    }
    if (lower.size() >= 2 && lower[0] == 'f') {
        const std::string_view digits = std::string_view(lower).substr(1);
        if (digits == "10") return NamedKey{scan(scanCode::f10)};
        if (digits.size() == 1 && digits[0] >= '1' && digits[0] <= '9') {
            // "f3" gives 59 + ('3' - '1') = 61; "f0" and "f11" match neither test and end as
            // nullopt.
            return NamedKey{scan(static_cast<std::uint8_t>(scanCode::f1 + (digits[0] - '1')))};
        }
    }
    return std::nullopt;
}

}  // namespace linefigs
