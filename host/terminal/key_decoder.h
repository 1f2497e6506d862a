#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "support/keyboard.h"

namespace linefigs {

// Turns the bytes a terminal sends for keys into PC keys: a character code, or
// 0 and the PC scan code for cursor, editing and function keys. Knows no
// terminal and no clock: the caller calls flush() once an unfinished sequence
// has waited long enough, which is how a lone Esc becomes Esc.
class KeyDecoder {
  public:
    // Decodes what it can of the bytes held so far plus `bytes`, appending the
    // keys to `out`; keeps the start of a sequence that may still go on.
    void feed(std::string_view bytes, std::vector<Key>& out);
    // True while held bytes may be the start of a longer sequence.
    bool pending() const { return !held_.empty(); }
    // How many bytes are held, waiting for the rest of a sequence.
    std::size_t heldBytes() const { return held_.size(); }
    // Stops waiting for the rest of a sequence: what is held becomes keys.
    void flush(std::vector<Key>& out);

  private:
    void decode(bool final, std::vector<Key>& out);

  public:
    // What is being dropped as it comes: the rest of a sequence too long to
    // be a key, or of a reply too long to hold.
    enum class Skip { None, Sequence, Reply };

  private:
    std::string held_;
    Skip skip_ = Skip::None;
};

}  // namespace linefigs
