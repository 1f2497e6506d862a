#include "host/terminal/sixel_image.h"

#include <algorithm>
#include <array>
#include <vector>

namespace linefigs {

namespace {
constexpr int bandRows = 6;
// Sixels can name 256 registers; a picture of the screen has at most 16 colours.
constexpr std::size_t maxColours = 256;

void appendRun(std::string& out, int count, char sixel) {
    if (count >= 4) {
        out += '!';
        out += std::to_string(count);
        out += sixel;
    } else {
        out.append(static_cast<std::size_t>(count), sixel);
    }
}

int percent(std::uint32_t channel) {
    return static_cast<int>((channel * 100 + 127) / 255);
}
}  // namespace

std::string sixelImage(std::span<const std::uint32_t> rgb, int width, int height, int outWidth,
                       int outHeight) {
    // The colours, and the picture as their numbers.
    std::vector<std::uint32_t> palette;
    std::vector<std::uint8_t> index(static_cast<std::size_t>(width) * height);
    std::uint32_t last = 0;
    std::uint8_t lastIndex = 0;
    for (std::size_t i = 0; i < index.size(); ++i) {
        const std::uint32_t c = rgb[i] & 0xffffffu;
        if (palette.empty() || c != last) {
            auto at = std::find(palette.begin(), palette.end(), c);
            if (at == palette.end()) {
                if (palette.size() == maxColours)
                    at = palette.begin();  // never for the screen
                else
                    at = palette.insert(palette.end(), c);
            }
            last = c;
            lastIndex = static_cast<std::uint8_t>(at - palette.begin());
        }
        index[i] = lastIndex;
    }

    // The commonest colour fills each band first and the others are drawn
    // over it, so it costs one run a band instead of the rows of its gaps.
    std::vector<std::size_t> counts(palette.size(), 0);
    for (const std::uint8_t i : index)
        ++counts[i];
    const auto commonest =
        static_cast<std::size_t>(std::max_element(counts.begin(), counts.end()) - counts.begin());

    // Output columns per source column, in order (nearest scaling keeps it monotonic).
    std::vector<int> columnsOf(static_cast<std::size_t>(width), 0);
    for (int x = 0; x < outWidth; ++x)
        ++columnsOf[static_cast<std::size_t>(x) * width / outWidth];

    std::string out =
        "\x1bP0;1;0q\"1;1;" + std::to_string(outWidth) + ";" + std::to_string(outHeight);
    for (std::size_t c = 0; c < palette.size(); ++c) {
        out += '#' + std::to_string(c) + ";2;" + std::to_string(percent(palette[c] >> 16)) + ';' +
               std::to_string(percent((palette[c] >> 8) & 0xffu)) + ';' +
               std::to_string(percent(palette[c] & 0xffu));
    }
    std::vector<std::uint8_t> masks(static_cast<std::size_t>(width));
    for (int top = 0; top < outHeight; top += bandRows) {
        std::array<const std::uint8_t*, bandRows> rows{};
        const int count = std::min(bandRows, outHeight - top);
        for (int k = 0; k < count; ++k) {
            const std::size_t source = static_cast<std::size_t>(top + k) * height / outHeight;
            rows[k] = index.data() + source * width;
        }
        out += '#' + std::to_string(commonest);
        appendRun(out, outWidth, static_cast<char>(63 + (1 << count) - 1));
        out += '$';
        for (std::size_t c = 0; c < palette.size(); ++c) {
            if (c == commonest) continue;
            bool any = false;
            for (int sx = 0; sx < width; ++sx) {
                std::uint8_t mask = 0;
                for (int k = 0; k < count; ++k) {
                    if (rows[k][sx] == c) mask |= static_cast<std::uint8_t>(1u << k);
                }
                masks[sx] = mask;
                any = any || mask != 0;
            }
            if (!any) continue;
            out += '#' + std::to_string(c);
            // Runs of equal sixels; the empty ones at the end need not be sent.
            int end = width;
            while (end > 0 && (masks[end - 1] == 0 || columnsOf[end - 1] == 0))
                --end;
            int run = 0;
            std::uint8_t runMask = masks[0];
            for (int sx = 0; sx < end; ++sx) {
                if (masks[sx] != runMask) {
                    appendRun(out, run, static_cast<char>(63 + runMask));
                    run = 0;
                    runMask = masks[sx];
                }
                run += columnsOf[sx];
            }
            appendRun(out, run, static_cast<char>(63 + runMask));
            out += '$';
        }
        out += '-';
    }
    out += "\x1b\\";
    return out;
}

}  // namespace linefigs
