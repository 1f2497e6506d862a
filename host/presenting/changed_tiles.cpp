/*
 * Compares two pictures of the same size one band of rows at a time, marks the tiles that hold a
 * difference, and joins neighbouring marked tiles into one rectangle. A row that is equal over its
 * whole width is passed over with a single memcmp, before its tiles are looked at. Rectangles come
 * out from the top band down and from left to right within a band.
 */
#include "host/presenting/changed_tiles.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "screen/screen.h"

namespace linefigs {

namespace {
// Whether the n bytes of one tile differ, a word at a time.
bool differ(const std::uint8_t* a, const std::uint8_t* b, int n) {
    std::uint64_t diff = 0;
    int i = 0;
    for (; i + 8 <= n; i += 8) {
        std::uint64_t x = 0;
        std::uint64_t y = 0;
        std::memcpy(&x, a + i, 8);
        std::memcpy(&y, b + i, 8);
        diff |= x ^ y;
    }
    for (; i < n; ++i)
        diff |= static_cast<std::uint64_t>(a[i] ^ b[i]);
    return diff != 0;
}
}  // namespace

void changedTiles(std::span<const std::uint8_t> before, std::span<const std::uint8_t> after,
                  int width, int height, std::vector<PixelRect>& runs) {
    runs.clear();
    constexpr int maxTiles = (Screen::maxWidth + changedTileWidth - 1) / changedTileWidth;
    // Rounded up, so a narrower last tile counts too: 330 columns make 21 tiles, the last 10 wide.
    // The cap keeps t inside the array.
    const int tiles = std::min((width + changedTileWidth - 1) / changedTileWidth, maxTiles);
    for (int band = 0; band < height; band += changedTileHeight) {
        const int bandEnd = std::min(band + changedTileHeight, height);
        std::array<bool, maxTiles> changed{};
        bool any = false;
        for (int y = band; y < bandEnd; ++y) {
            const std::uint8_t* a = before.data() + static_cast<std::size_t>(y) * width;
            const std::uint8_t* b = after.data() + static_cast<std::size_t>(y) * width;
            if (std::memcmp(a, b, static_cast<std::size_t>(width)) == 0) continue;
            for (int t = 0; t < tiles; ++t) {
                // A tile marked by an earlier row of the band needs no second look.
                if (changed[t]) continue;
                const int x = t * changedTileWidth;
                const int n = std::min(changedTileWidth, width - x);
                changed[t] = differ(a + x, b + x, n);
                any = any || changed[t];
            }
        }
        if (!any) continue;
        for (int t = 0; t < tiles;) {
            if (!changed[t]) {
                ++t;
                continue;
            }
            const int first = t;
            while (t < tiles && changed[t])
                ++t;
            const int x = first * changedTileWidth;
            // Tiles 2 and 3 marked in the band at row 8 give {32, 8, 32, 8}.
            runs.push_back({x, band, std::min(t * changedTileWidth, width) - x, bandEnd - band});
        }
    }
}

}  // namespace linefigs
