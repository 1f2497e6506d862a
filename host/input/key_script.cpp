/*
 * Hands over the script entries due at a poll, keeping its place between calls.
 */
#include "host/input/key_script.h"

#include "support/keyboard.h"

namespace linefigs {

bool KeyScript::feed(std::uint64_t poll, Keyboard& keyboard) {
    bool queued = false;
    // Only an exact match moves next_ on, so no scripted poll may be skipped.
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
