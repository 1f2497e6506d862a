/*
 * Reads N:KEY words into scripted keys and plays them into the keyboard, one poll at a time.
 */
#include "host/input/key_script.h"

#include <charconv>

#include "host/input/key_names.h"

namespace linefigs {

std::optional<ScriptedKey> parseScriptedKey(std::string_view text) {
    const std::size_t colon = text.find(':');
    if (colon == std::string_view::npos) return std::nullopt;
    const std::string_view number = text.substr(0, colon);
    std::uint64_t poll = 0;
    const char* end = number.data() + number.size();
    const auto [stop, error] = std::from_chars(number.data(), end, poll);
    // A number too large for 64 bits sets error, and stop short of end means trailing characters,
    // as in "12x:esc".
    if (number.empty() || error != std::errc{} || stop != end) return std::nullopt;
    const std::optional<NamedKey> key = keyFromName(text.substr(colon + 1));
    if (!key) return std::nullopt;
    return ScriptedKey{poll, key->key, key->isBreak};
}

bool KeyScript::feed(std::uint64_t poll, Keyboard& keyboard) {
    bool queued = false;
    // Only an equal poll moves next_ on, so polls must come in order without gaps: a key whose
    // poll was passed over would hold back all later ones.
    for (; next_ < keys_.size() && keys_[next_].poll == poll; ++next_) {
        const ScriptedKey& key = keys_[next_];
        if (key.isBreak) {
            keyboard.requestBreak();
        } else {
            keyboard.push(key.key);
        }
        queued = true;
    }
    return queued;
}

}  // namespace linefigs
