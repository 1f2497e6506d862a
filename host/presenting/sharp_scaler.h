#pragma once

// The sharp scaling done on the processor, for displays without a graphics
// processor, where a renderer would scale pixel by pixel in a generic way.
// It gives what the two passes give on a graphics processor: enlarged by the
// layout's whole factors with nearest filtering, then linear filtering for
// the last fraction. Only the part of the frame that a changed source
// rectangle reaches is written, so a drawing step costs a few rows.

#include <cstdint>
#include <span>
#include <vector>

#include "host/presenting/picture_layout.h"

namespace linefigs {

class SharpScaler {
  public:
    // Prepares for a source of sourceW x sourceH into `layout`'s frame.
    void setLayout(int sourceW, int sourceH, const PictureLayout& layout);

    // Writes the frame pixels that depend on `changed` (in source pixels)
    // into `out`, rows `pitch` pixels apart, and returns the written rectangle
    // in output pixels (empty when nothing changed). Pixels are 0x00RRGGBB.
    PixelRect scale(std::span<const std::uint32_t> source, PixelRect changed, std::uint32_t* out,
                    int pitch);

  private:
    // One output column or row: a blend of source pixel s0 and s1, weight of
    // s1 in 256ths (0 when only s0 counts).
    struct Tap {
        int s0 = 0;
        int s1 = 0;
        std::uint32_t weight = 0;
        friend bool operator==(const Tap&, const Tap&) = default;
    };
    static std::vector<Tap> taps(int frame, int source, int prescale);
    // For each source index, the first output index that reads it or a later
    // one, and the last that reads it or an earlier one: the output range
    // [first[a], last[b]] reads source pixels a..b (empty when first > last).
    struct Reach {
        std::vector<int> first;
        std::vector<int> last;
    };
    static Reach reach(const std::vector<Tap>& taps, int source);
    const std::uint32_t* sourceRow(std::span<const std::uint32_t> source, int row, int first,
                                   int count, int slot);

    int sourceW_ = 0;
    int sourceH_ = 0;
    PixelRect frame_;
    std::vector<Tap> columns_;
    std::vector<Tap> rows_;
    Reach columnReach_;
    Reach rowReach_;
    bool columnsBlend_ = false;  // some output column mixes two source columns
    // Two source rows scaled across, reused while consecutive output rows
    // read them.
    std::vector<std::uint32_t> across_[2];
    int acrossRow_[2] = {-1, -1};
};

}  // namespace linefigs
