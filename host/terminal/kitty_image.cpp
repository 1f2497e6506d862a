/*
 * Packs each pixel's low 24 bits into three bytes, deflates them, writes the result as base64 and
 * cuts that into graphics sequences. Only the first sequence carries the picture's size and
 * placement; later ones carry just the m flag and their piece of data.
 */
#include "host/terminal/kitty_image.h"

#include <zlib.h>

#include <array>
#include <string_view>
#include <vector>

namespace linefigs {

namespace {
// The protocol carries at most this much base64 in one sequence.
constexpr std::size_t chunkSize = 4096;

std::string base64(const std::vector<unsigned char>& bytes) {
    static constexpr std::string_view digits =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    out.reserve((bytes.size() + 2) / 3 * 4);
    std::size_t i = 0;
    // Three bytes give four digits, highest six bits first: 4d 61 6e makes 0x4d616e, digits 19,
    // 22, 5, 46, so "TWFu".
    for (; i + 2 < bytes.size(); i += 3) {
        const unsigned v = (bytes[i] << 16) | (bytes[i + 1] << 8) | bytes[i + 2];
        for (const int shift : {18, 12, 6, 0})
            out += digits[(v >> shift) & 63];
    }
    // One or two bytes left over are padded with '=' to four digits: a lone 4d gives "TQ==".
    if (i < bytes.size()) {
        const bool two = i + 1 < bytes.size();
        const unsigned v = (bytes[i] << 16) | (two ? bytes[i + 1] << 8 : 0u);
        out += digits[(v >> 18) & 63];
        out += digits[(v >> 12) & 63];
        out += two ? digits[(v >> 6) & 63] : '=';
        out += '=';
    }
    return out;
}
}  // namespace

std::string kittyImage(std::span<const std::uint32_t> rgb, int width, int height, int columns,
                       int rows, bool moveCursor) {
    std::vector<unsigned char> pixels;
    pixels.reserve(static_cast<std::size_t>(width) * height * 3);
    // `rgb` must hold at least width * height values.
    for (std::size_t i = 0; i < static_cast<std::size_t>(width) * height; ++i) {
        pixels.push_back(static_cast<unsigned char>(rgb[i] >> 16));
        pixels.push_back(static_cast<unsigned char>(rgb[i] >> 8));
        pixels.push_back(static_cast<unsigned char>(rgb[i]));
    }
    // compress2 takes packedSize as the room it has and leaves the length it used there, hence the
    // resize after it.
    uLongf packedSize = compressBound(static_cast<uLong>(pixels.size()));
    std::vector<unsigned char> packed(packedSize);
    // The fastest level: flat colours compress well at any level.
    if (compress2(packed.data(), &packedSize, pixels.data(), static_cast<uLong>(pixels.size()),
                  Z_BEST_SPEED) != Z_OK) {
        return {};
    }
    packed.resize(packedSize);
    const std::string data = base64(packed);

    std::string out =
        std::string(moveCursor ? "\x1b_Ga=T,f=24,o=z,q=2,s=" : "\x1b_Ga=T,f=24,o=z,q=2,C=1,s=") +
        std::to_string(width) + ",v=" + std::to_string(height) + ",c=" + std::to_string(columns) +
        ",r=" + std::to_string(rows);
    // 10000 digits go as 4096, 4096 and 1808, flagged m=1, m=1, m=0. As 4096 is a multiple of 4,
    // no base64 group is split.
    for (std::size_t at = 0; at < data.size() || at == 0; at += chunkSize) {
        if (at > 0) out += "\x1b_G";
        const bool last = at + chunkSize >= data.size();
        out += at == 0 ? (last ? ",m=0;" : ",m=1;") : (last ? "m=0;" : "m=1;");
        out.append(data, at, chunkSize);
        out += "\x1b\\";
        if (data.empty()) break;
    }
    return out;
}

}  // namespace linefigs
