/*
 * Settles every pixel in one forward pass, giving a result as long as the input. Pixels without a
 * choice are copied; a run of the others is measured first, then written whole.
 */
#include "host/files/gif_filled_runs.h"

#include <cstddef>

namespace linefigs {

std::vector<PixelChoice> runsFilledBetween(const std::vector<PixelChoice>& pixels,
                                           std::uint8_t transparent) {
    const auto changedIn = [&](std::size_t i, std::uint8_t colour) {
        return pixels[i].either == pixels[i].orElse && pixels[i].either == colour &&
               colour != transparent;
    };
    std::vector<PixelChoice> out(pixels.size());
    std::size_t at = 0;
    while (at < pixels.size()) {
        const PixelChoice first = pixels[at];
        if (first.either == first.orElse) {
            out[at] = first;
            ++at;
            continue;
        }
        const std::uint8_t own = first.either == transparent ? first.orElse : first.either;
        std::size_t end = at;
        while (end < pixels.size() && pixels[end].either != pixels[end].orElse &&
               (pixels[end].either == own || pixels[end].orElse == own))
            ++end;
        // The bounds tests come first, so a run touching either end of the image turns
        // transparent. With transparent 3, {1,1} {3,1} {1,1} gives 1 1 1, but {1,1} {3,1} {2,2}
        // gives 1 3 2.
        const bool between =
            at > 0 && end < pixels.size() && changedIn(at - 1, own) && changedIn(end, own);
        const std::uint8_t index = between ? own : transparent;
        for (; at < end; ++at)
            out[at] = {index, index};
    }
    return out;
}

}  // namespace linefigs
