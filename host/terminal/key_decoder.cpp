#include "host/terminal/key_decoder.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>

namespace linefigs {

namespace {
constexpr char esc = '\x1b';
// Longer than any key sequence; a run this long without an end is not a key.
constexpr std::size_t longestSequence = 32;
// Longer than any reply the terminal sends us; the rest of a longer one is
// dropped as it comes, so a reply never ended is never held whole.
constexpr std::size_t longestReply = 256;

namespace scan {
constexpr std::uint8_t shiftTab = 15, f1 = 59, home = 71, up = 72, pageUp = 73, left = 75,
                       right = 77, end = 79, down = 80, pageDown = 81, insert = 82, del = 83,
                       f11 = 133, f12 = 134;
}  // namespace scan

Key character(std::uint8_t code) {
    return {code, 0};
}
Key scanKey(std::uint8_t code) {
    return {0, code};
}

// A single byte that is not the start of a sequence.
std::optional<Key> plainKey(std::uint8_t byte) {
    switch (byte) {
        // Raw mode leaves Enter as CR; a paste brings LF.
        case '\r':
        case '\n':
            return character(13);
        // Terminals send DEL or BS for Backspace; the PC key gives 8.
        case 127:
        case 8:
            return character(8);
        // Ctrl-@ (Ctrl-Space) has no character code on the PC: 0, 3.
        case 0:
            return scanKey(3);
        default:
            break;
    }
    // Bytes above 127 belong to UTF-8 characters, which the PC keyboard has not.
    if (byte >= 128) return std::nullopt;
    return character(byte);
}

// Alt with a letter or digit is 0 + the key's scan code on the PC.
std::optional<Key> altKey(std::uint8_t byte) {
    static constexpr std::array<std::uint8_t, 26> letterScan = {
        30, 48, 46, 32, 18, 33, 34, 35, 23, 36, 37, 38, 50,  // a-m
        49, 24, 25, 16, 19, 31, 20, 22, 47, 17, 45, 21, 44,  // n-z
    };
    if (byte >= 'a' && byte <= 'z') return scanKey(letterScan[byte - 'a']);
    if (byte >= 'A' && byte <= 'Z') return scanKey(letterScan[byte - 'A']);
    if (byte >= '1' && byte <= '9') return scanKey(static_cast<std::uint8_t>(120 + byte - '1'));
    if (byte == '0') return scanKey(129);
    return std::nullopt;
}

// The key of "ESC [ n ~" (xterm, rxvt and the Linux console agree on these).
std::optional<Key> tildeKey(int number) {
    switch (number) {
        case 1:
        case 7:
            return scanKey(scan::home);
        case 2:
            return scanKey(scan::insert);
        case 3:
            return scanKey(scan::del);
        case 4:
        case 8:
            return scanKey(scan::end);
        case 5:
            return scanKey(scan::pageUp);
        case 6:
            return scanKey(scan::pageDown);
        case 11:
        case 12:
        case 13:
        case 14:
        case 15:
            return scanKey(static_cast<std::uint8_t>(scan::f1 + number - 11));
        case 17:
        case 18:
        case 19:
        case 20:
        case 21:
            return scanKey(static_cast<std::uint8_t>(scan::f1 + 5 + number - 17));
        case 23:
            return scanKey(scan::f11);
        case 24:
            return scanKey(scan::f12);
        default:
            return std::nullopt;
    }
}

// The key a final letter names after CSI or SS3: cursor keys, Home/End, F1-F4.
std::optional<Key> letterKey(char final) {
    switch (final) {
        case 'A':
            return scanKey(scan::up);
        case 'B':
            return scanKey(scan::down);
        case 'C':
            return scanKey(scan::right);
        case 'D':
            return scanKey(scan::left);
        case 'H':
            return scanKey(scan::home);
        case 'F':
            return scanKey(scan::end);
        case 'P':
        case 'Q':
        case 'R':
        case 'S':
            return scanKey(static_cast<std::uint8_t>(scan::f1 + final - 'P'));
        default:
            return std::nullopt;
    }
}

// The keypad in application mode sends SS3 + a letter for its keys.
std::optional<Key> keypadKey(char final) {
    if (final == 'M') return character(13);
    if (final >= 'j' && final <= 'y') {
        static constexpr std::string_view keypad = "*+,-./0123456789";
        return character(static_cast<std::uint8_t>(keypad[final - 'j']));
    }
    return std::nullopt;
}

// What one step of decoding found at the start of the held bytes.
struct Step {
    std::size_t used = 0;  // 0: the bytes may be the start of a longer sequence
    std::array<Key, 2> keys{};
    int count = 0;
    // The used bytes began a sequence too long to be a key, or a reply too
    // long to hold: what is left of it is dropped as it comes.
    KeyDecoder::Skip skip = KeyDecoder::Skip::None;

    static Step of(std::size_t used) { return {used, {}, 0, KeyDecoder::Skip::None}; }
    static Step of(std::size_t used, std::optional<Key> key) {
        Step s{used, {}, 0, KeyDecoder::Skip::None};
        if (key) s.keys[s.count++] = *key;
        return s;
    }
    static Step tooLong(std::size_t used, KeyDecoder::Skip rest = KeyDecoder::Skip::Sequence) {
        return {used, {}, 0, rest};
    }
};

bool isParameter(char c) {
    return c >= 0x30 && c <= 0x3f;
}
bool isIntermediate(char c) {
    return c >= 0x20 && c <= 0x2f;
}
bool isFinal(char c) {
    return c >= 0x40 && c <= 0x7e;
}

// "ESC [" ... final byte. Modifiers (";2" for Shift and so on) do not change
// the PC scan code here; unknown sequences (replies, mouse) are swallowed.
Step controlSequence(std::string_view s, bool final) {
    // The Linux console sends F1-F5 as "ESC [ [ A" to "ESC [ [ E".
    if (s.size() >= 3 && s[2] == '[') {
        if (s.size() < 4) return final ? Step::of(s.size()) : Step::of(0);
        const char c = s[3];
        if (c >= 'A' && c <= 'E') {
            return Step::of(4, scanKey(static_cast<std::uint8_t>(scan::f1 + c - 'A')));
        }
        return Step::of(4);
    }
    // Only the first longestSequence bytes are looked at, so that a run that
    // long is dropped the same whether it came in one read or in many.
    const std::size_t limit = std::min(s.size(), longestSequence);
    std::size_t i = 2;
    while (i < limit && isParameter(s[i]))
        ++i;
    const std::size_t parameterEnd = i;
    while (i < limit && isIntermediate(s[i]))
        ++i;
    if (i == limit) {
        // Not finished: wait for more, unless it is too long or waiting is over.
        if (s.size() >= longestSequence) return Step::tooLong(limit);
        if (final) return Step::of(limit);
        return Step::of(0);
    }
    if (!isFinal(s[i])) return Step::of(i);  // broken off: drop what came so far
    const std::string_view parameters = s.substr(2, parameterEnd - 2);
    const char last = s[i];
    const std::size_t used = i + 1;
    // Only plain numeric parameters name keys; "?" or ">" start replies.
    int first = 0;
    bool numbers = true;
    bool inFirst = true;
    for (char c : parameters) {
        if (c == ';') {
            inFirst = false;
        } else if (c >= '0' && c <= '9') {
            if (inFirst && first < 1000) first = first * 10 + (c - '0');
        } else {
            numbers = false;
        }
    }
    if (!numbers || parameterEnd != i) return Step::of(used);
    if (last == '~') return Step::of(used, tildeKey(first));
    if (last == 'Z') return Step::of(used, scanKey(scan::shiftTab));
    return Step::of(used, letterKey(last));
}

// "ESC O" + a letter, possibly with modifier digits before it.
Step singleShift(std::string_view s, bool final) {
    const std::size_t limit = std::min(s.size(), longestSequence);
    std::size_t i = 2;
    while (i < limit && isParameter(s[i]))
        ++i;
    if (i == limit) {
        if (s.size() >= longestSequence) return Step::tooLong(limit);
        if (!final) return Step::of(0);
        // Esc and O typed together with nothing after: Alt-O.
        if (s.size() == 2) return Step::of(2, altKey('O'));
        return Step::of(s.size());
    }
    if (!isFinal(s[i])) return Step::of(i);
    const char last = s[i];
    if (auto key = letterKey(last)) return Step::of(i + 1, key);
    return Step::of(i + 1, keypadKey(last));
}

// "ESC _", "ESC P" or "ESC ]" up to ST (or BEL): replies of the terminal
// (graphics answers, status strings), never keys.
Step controlString(std::string_view s, bool final) {
    // Only the first longestReply bytes are looked at, as for sequences.
    const std::size_t limit = std::min(s.size(), longestReply);
    for (std::size_t i = 2; i < limit; ++i) {
        if (s[i] == '\a') return Step::of(i + 1);
        if (s[i] == esc && i + 1 < limit && s[i + 1] == '\\') return Step::of(i + 2);
    }
    if (s.size() >= longestReply) {
        // An Esc at the cut may begin the terminator: it stays for the skip.
        return Step::tooLong(s[limit - 1] == esc ? limit - 1 : limit, KeyDecoder::Skip::Reply);
    }
    // A reply broken off for good is dropped once waiting is over.
    return final ? Step::of(s.size()) : Step::of(0);
}

// The held bytes start with Esc.
Step escapeStep(std::string_view s, bool final) {
    if (s.size() == 1) return final ? Step::of(1, character(27)) : Step::of(0);
    const auto next = static_cast<std::uint8_t>(s[1]);
    if (next == '[') {
        // Esc then "[" with nothing after is the two keys, once waiting is over.
        if (s.size() == 2) {
            if (!final) return Step::of(0);
            Step step = Step::of(2, character(27));
            step.keys[step.count++] = character('[');
            return step;
        }
        return controlSequence(s, final);
    }
    if (next == 'O') return singleShift(s, final);
    if (next == '_' || next == 'P' || next == ']') {
        return controlString(s, final);
    }
    if (auto key = altKey(next)) return Step::of(2, key);
    // Esc followed by anything else is an Esc of its own.
    return Step::of(1, character(27));
}
}  // namespace

void KeyDecoder::feed(std::string_view bytes, std::vector<Key>& out) {
    held_.append(bytes);
    decode(false, out);
}

void KeyDecoder::flush(std::vector<Key>& out) {
    decode(true, out);
    skip_ = Skip::None;
}

void KeyDecoder::decode(bool final, std::vector<Key>& out) {
    std::size_t start = 0;
    while (start < held_.size()) {
        const std::string_view rest = std::string_view(held_).substr(start);
        if (skip_ == Skip::Sequence) {
            // The rest of a sequence that was too long, up to its final byte.
            const char c = rest[0];
            if (isParameter(c) || isIntermediate(c)) {
                ++start;
                continue;
            }
            skip_ = Skip::None;
            if (isFinal(c)) ++start;
            continue;
        }
        if (skip_ == Skip::Reply) {
            // The rest of a reply that was too long, up to its terminator.
            if (rest[0] == '\a') {
                skip_ = Skip::None;
                ++start;
            } else if (rest[0] != esc) {
                ++start;
            } else if (rest.size() < 2) {
                if (!final) break;  // the terminator may be coming
                ++start;
            } else {
                if (rest[1] == '\\') skip_ = Skip::None;
                start += rest[1] == '\\' ? 2 : 1;
            }
            continue;
        }
        if (rest[0] != esc) {
            if (auto key = plainKey(static_cast<std::uint8_t>(rest[0]))) out.push_back(*key);
            ++start;
            continue;
        }
        const Step step = escapeStep(rest, final);
        if (step.used == 0) break;  // wait for the rest of the sequence
        for (int k = 0; k < step.count; ++k)
            out.push_back(step.keys[k]);
        start += step.used;
        skip_ = step.skip;
    }
    held_.erase(0, start);
}

}  // namespace linefigs
