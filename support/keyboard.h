#pragma once

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace linefigs {

// The result of one poll: no bytes, one character code, or 0 and a scan code.
class KeyString {
  public:
    KeyString() = default;
    static KeyString character(std::uint8_t code);
    static KeyString scan(std::uint8_t scanCode);
    // A text of at most two bytes, e.g. " " or "".
    static KeyString fromText(std::string_view text);

    std::size_t length() const { return length_; }
    bool empty() const { return length_ == 0; }
    std::uint8_t operator[](std::size_t i) const { return bytes_[i]; }
    std::string_view view() const {
        return {reinterpret_cast<const char*>(bytes_.data()), length_};
    }

    friend bool operator==(const KeyString& a, const KeyString& b) { return a.view() == b.view(); }

  private:
    std::array<std::uint8_t, 2> bytes_{};
    std::uint8_t length_ = 0;
};

// The one-byte key string of `code` (0-255); other codes raise error 5.
KeyString charString(int code);

// One key as the keyboard reports it: a character code, or 0 and a scan code.
struct Key {
    std::uint8_t character = 0;
    std::uint8_t scanCode = 0;
};

// Keys typed but not yet polled, and the pending break request. The host feeds
// keys in on the program's own thread; requestBreak() may be called from a
// signal handler or another thread.
class Keyboard {
  public:
    static constexpr std::size_t capacity = 256;

    // Queues a key; returns false and drops it when the queue is full.
    bool push(Key key);
    // Async-signal-safe: only sets the pending-break flag.
    void requestBreak() noexcept { pendingBreak_.store(true, std::memory_order_release); }
    std::size_t waiting() const { return count_; }

    // Never waits: a pending break first (as code 3), else the oldest key, else "".
    KeyString poll();

  private:
    std::array<Key, capacity> queue_{};
    std::size_t head_ = 0;
    std::size_t count_ = 0;
    std::atomic<bool> pendingBreak_{false};
    static_assert(std::atomic<bool>::is_always_lock_free);
};

}  // namespace linefigs
