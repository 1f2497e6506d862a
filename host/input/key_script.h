#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "host/options/options.h"

namespace linefigs {

class Keyboard;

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
