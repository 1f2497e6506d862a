// The terminal's key decoder under arbitrary bytes, cut into arbitrary reads.
//
// Input layout: byte 0 seeds how the rest is cut into the pieces one read of
// the terminal would bring; the rest is what the terminal sends.
//
// Checked: every key is one the PC keyboard has (a character 1-127, or 0 and a
// scan code); the same bytes give the same keys however they are cut; what is
// held stays bounded, and nothing is held after a flush.

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "host/terminal/key_decoder.h"

namespace linefigs {

namespace {

bool isPcKey(const Key& key) {
    if (key.character == 0) return key.scanCode != 0;
    return key.character <= 127 && key.scanCode == 0;
}

bool sameKeys(const std::vector<Key>& a, const std::vector<Key>& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (a[i].character != b[i].character || a[i].scanCode != b[i].scanCode) return false;
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const std::string_view bytes(reinterpret_cast<const char*>(data + 1), size - 1);

    // Kept between runs so that their memory is allocated once.
    static std::vector<Key> whole;
    static std::vector<Key> cut;
    whole.clear();
    cut.clear();

    KeyDecoder once;
    once.feed(bytes, whole);
    once.flush(whole);
    if (once.pending()) __builtin_trap();

    // Piece lengths 1-8 from a small generator seeded by byte 0.
    std::uint32_t state = data[0] * 2654435761u + 1;
    KeyDecoder pieces;
    for (std::size_t at = 0; at < bytes.size();) {
        state = state * 1103515245u + 12345u;
        const std::size_t length = 1 + (state >> 16) % 8;
        pieces.feed(bytes.substr(at, length), cut);
        // Never more held than the longest reply: an unended one is dropped as it comes.
        if (pieces.heldBytes() > 256) __builtin_trap();
        at += length;
    }
    pieces.flush(cut);
    if (pieces.pending()) __builtin_trap();

    for (const Key& key : whole) {
        if (!isPcKey(key)) __builtin_trap();
    }
    if (!sameKeys(whole, cut)) __builtin_trap();
    return 0;
}

}  // namespace linefigs
