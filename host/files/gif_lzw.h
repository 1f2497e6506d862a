#pragma once

// The LZW compression of a GIF image, for pixels of which some may take
// either of two indices (an unchanged pixel may be transparent or its own
// colour): each such pixel takes the one that lets the current string grow,
// which is what keeps a recording's frames small.

#include <cstdint>
#include <vector>

namespace linefigs {

// The indices a pixel may be written as; `either` == `orElse` for a pixel with one.
struct PixelChoice {
    std::uint8_t either = 0;
    std::uint8_t orElse = 0;
};

// The image data as a GIF stores it: the minimum code size byte, the codes in
// sub-blocks of at most 255 bytes, and the empty block that ends them.
// `minimumCodeSize` is 2 to 8, and every index below 1 << minimumCodeSize.
// How a string's first pixel chooses its index, where it has a choice:
// which gives the smaller data depends on the picture.
enum class StringStart {
    RepeatPrevious,  // the index of the pixel before it, where it may
    Longer,          // the one that begins the longer string, ties as RepeatPrevious
    LongerOrSwitch,  // the same, ties to the other index
    LongerTwoAhead,  // the one after which the next string reaches further
};
std::vector<std::uint8_t> gifImageData(const std::vector<PixelChoice>& pixels, int minimumCodeSize,
                                       StringStart start = StringStart::RepeatPrevious);

}  // namespace linefigs
