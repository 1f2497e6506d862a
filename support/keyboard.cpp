#include "support/keyboard.h"

#include "support/run_time_error.h"

namespace linefigs {

KeyString KeyString::character(std::uint8_t code) {
    KeyString k;
    k.bytes_[0] = code;
    k.length_ = 1;
    return k;
}

KeyString KeyString::scan(std::uint8_t scanCode) {
    KeyString k;
    k.bytes_[0] = 0;
    k.bytes_[1] = scanCode;
    k.length_ = 2;
    return k;
}

KeyString KeyString::fromText(std::string_view text) {
    KeyString k;
    k.length_ = static_cast<std::uint8_t>(text.size() < 2 ? text.size() : 2);
    for (std::size_t i = 0; i < k.length_; ++i)
        k.bytes_[i] = static_cast<std::uint8_t>(text[i]);
    return k;
}

KeyString charString(int code) {
    if (code < 0 || code > 255) raiseError(errorCode::illegalFunctionCall, ServiceId::CharString);
    return KeyString::character(static_cast<std::uint8_t>(code));
}

bool Keyboard::push(Key key) {
    if (count_ == capacity) return false;
    queue_[(head_ + count_) % capacity] = key;
    ++count_;
    return true;
}

KeyString Keyboard::poll() {
    // A plain load keeps the common poll cheap; the flag is cleared by one
    // atomic exchange, so a break that arrives during the poll is reported by
    // this poll or the next, never lost and never twice.
    if (pendingBreak_.load(std::memory_order_relaxed) &&
        pendingBreak_.exchange(false, std::memory_order_acq_rel)) {
        return KeyString::character(3);
    }
    if (count_ == 0) return {};
    const Key key = queue_[head_];
    head_ = (head_ + 1) % capacity;
    --count_;
    if (key.character != 0) return KeyString::character(key.character);
    return KeyString::scan(key.scanCode);
}

}  // namespace linefigs
