#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "support/keyboard.h"

namespace linefigs {

// A key a headless run puts into the queue just before poll number `poll`.
struct ScriptedKey {
    std::uint64_t poll = 0;
    Key key{};
    bool isBreak = false;  // a break request instead of a key
};

// "N:KEY", e.g. "0:3", "12:esc", "400:break".
std::optional<ScriptedKey> parseScriptedKey(std::string_view text);

// Plays a script of keys (--key N:KEY) into the keyboard: each key goes into
// the queue just before poll number N. Shared by the backends that run from a
// script, so a headless run and a web page given the same script see the same
// keys at the same polls.
class KeyScript {
  public:
    // `keys` in poll order.
    explicit KeyScript(const std::vector<ScriptedKey>& keys) : keys_(keys) {}

    // Queues the keys meant for poll `poll`; true when there were any.
    bool feed(std::uint64_t poll, Keyboard& keyboard);
    bool usedUp() const { return next_ == keys_.size(); }

  private:
    const std::vector<ScriptedKey>& keys_;
    std::size_t next_ = 0;
};

}  // namespace linefigs
