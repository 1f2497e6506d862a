#include "host/files/gif_lzw.h"

#include <cstddef>

namespace linefigs {

namespace {
constexpr int largestCode = 4095;  // codes are at most 12 bits

// Codes packed least significant bit first, cut into sub-blocks.
class CodeWriter {
  public:
    explicit CodeWriter(std::vector<std::uint8_t>& out) : out_(out) {}

    void put(int code, int size) {
        bits_ |= static_cast<std::uint32_t>(code) << count_;
        count_ += size;
        while (count_ >= 8) {
            byte(static_cast<std::uint8_t>(bits_ & 0xFFu));
            bits_ >>= 8;
            count_ -= 8;
        }
    }

    void finish() {
        if (count_ > 0) byte(static_cast<std::uint8_t>(bits_ & 0xFFu));
        if (!block_.empty()) flushBlock();
        out_.push_back(0);
    }

  private:
    void byte(std::uint8_t value) {
        block_.push_back(value);
        if (block_.size() == 255) flushBlock();
    }
    void flushBlock() {
        out_.push_back(static_cast<std::uint8_t>(block_.size()));
        out_.insert(out_.end(), block_.begin(), block_.end());
        block_.clear();
    }

    std::vector<std::uint8_t>& out_;
    std::vector<std::uint8_t> block_;
    std::uint32_t bits_ = 0;
    int count_ = 0;
};
}  // namespace

std::vector<std::uint8_t> gifImageData(const std::vector<PixelChoice>& pixels, int minimumCodeSize,
                                       StringStart start) {
    std::vector<std::uint8_t> out;
    out.push_back(static_cast<std::uint8_t>(minimumCodeSize));
    CodeWriter writer(out);
    const int alphabet = 1 << minimumCodeSize;
    const int clearCode = alphabet;
    const int endCode = alphabet + 1;

    // The string table as a trie: the code of string `code` followed by
    // index k is next[code * alphabet + k], or -1.
    std::vector<int> next(static_cast<std::size_t>(largestCode + 1) * alphabet, -1);
    std::vector<std::size_t> used;  // entries set since the last clear
    int codeSize = minimumCodeSize + 1;
    int lastCode = endCode;  // the newest code in the table

    writer.put(clearCode, codeSize);
    if (pixels.empty()) {
        writer.put(endCode, codeSize);
        writer.finish();
        return out;
    }

    const auto child = [&](int code, std::uint8_t k) {
        return next[static_cast<std::size_t>(code) * alphabet + k];
    };
    // A string starts with the choice that repeats the pixel before it, so
    // that runs of one colour stay runs.
    std::uint8_t previous = pixels[0].either;
    const auto startOf = [&](const PixelChoice& p) {
        return p.orElse == previous ? p.orElse : p.either;
    };

    // From pixel `start` on, with `first` as its first index, the longest
    // string of the table the choices allow, found by following both choices
    // where both are in the table: its code, the pixel after it and the
    // index its last pixel took.
    struct Node {
        int code;
        std::size_t end;
        std::uint8_t last;
    };
    std::vector<Node> open;
    const auto longest = [&](std::size_t start, std::uint8_t first) {
        Node best{first, start + 1, first};
        open.assign(1, best);
        // Every step adds a pixel: the bound only cuts strings longer than any table holds.
        int steps = 0;
        while (!open.empty() && steps <= largestCode) {
            Node node = open.back();
            open.pop_back();
            // A pixel without a choice has one way on, followed without the stack.
            while (node.end < pixels.size() && pixels[node.end].either == pixels[node.end].orElse &&
                   ++steps <= largestCode) {
                const std::uint8_t k = pixels[node.end].either;
                const int grown = child(node.code, k);
                if (grown < 0) break;
                node = {grown, node.end + 1, k};
            }
            ++steps;
            if (node.end > best.end) best = node;
            if (node.end == pixels.size()) continue;
            const PixelChoice& p = pixels[node.end];
            if (p.orElse == p.either) continue;  // the string cannot grow
            const int other = child(node.code, p.orElse);
            if (other >= 0) open.push_back({other, node.end + 1, p.orElse});
            // The first choice is followed first: it wins strings of equal length.
            const int grown = child(node.code, p.either);
            if (grown >= 0) open.push_back({grown, node.end + 1, p.either});
        }
        return best;
    };

    std::size_t at = 0;
    std::uint8_t first = startOf(pixels[0]);
    while (true) {
        const Node match = longest(at, first);
        writer.put(match.code, codeSize);
        previous = match.last;
        at = match.end;
        if (at == pixels.size()) break;
        first = startOf(pixels[at]);
        // Where the next string's first pixel has a choice, maybe the one
        // that begins the longer string, as the table stands.
        const PixelChoice& p = pixels[at];
        if (start != StringStart::RepeatPrevious && p.either != p.orElse) {
            const std::uint8_t other = first == p.either ? p.orElse : p.either;
            const auto reach = [&](std::uint8_t f) {
                const Node m = longest(at, f);
                if (start != StringStart::LongerTwoAhead || m.end == pixels.size()) return m.end;
                const PixelChoice& q = pixels[m.end];
                std::size_t after = longest(m.end, q.either).end;
                if (q.orElse != q.either) after = std::max(after, longest(m.end, q.orElse).end);
                return after;
            };
            const std::size_t mine = reach(first), theirs = reach(other);
            if (theirs > mine || (theirs == mine && start == StringStart::LongerOrSwitch))
                first = other;
        }
        const std::size_t slot = static_cast<std::size_t>(match.code) * alphabet + first;
        next[slot] = ++lastCode;
        used.push_back(slot);
        if (lastCode >= (1 << codeSize) && codeSize < 12) ++codeSize;
        if (lastCode == largestCode) {
            writer.put(clearCode, codeSize);
            for (const std::size_t entry : used)
                next[entry] = -1;
            used.clear();
            codeSize = minimumCodeSize + 1;
            lastCode = endCode;
        }
    }
    // The reader adds a string for that code too before it reads the end code.
    if (lastCode + 1 >= (1 << codeSize) && codeSize < 12) ++codeSize;
    writer.put(endCode, codeSize);
    writer.finish();
    return out;
}

}  // namespace linefigs
