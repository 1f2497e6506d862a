#include "tools/icon/ico_file.h"

#include <cstddef>
#include <cstdint>

namespace linefigs {

namespace {
constexpr std::size_t directorySize = 6;
constexpr std::size_t entrySize = 16;
constexpr std::size_t bitmapHeaderSize = 40;  // BITMAPINFOHEADER

void put16(std::vector<unsigned char>& out, std::uint32_t value) {
    out.push_back(static_cast<unsigned char>(value));
    out.push_back(static_cast<unsigned char>(value >> 8));
}
void put32(std::vector<unsigned char>& out, std::uint32_t value) {
    put16(out, value & 0xFFFF);
    put16(out, value >> 16);
}

// An icon's bitmap: the header with twice the height (the colours, then the
// transparency mask), rows from the bottom, blue-green-red-alpha, then a mask
// of one bit a pixel that leaves every pixel shown.
std::vector<unsigned char> iconBitmap(const IconImage& image) {
    const auto width = static_cast<std::uint32_t>(image.width);
    const auto height = static_cast<std::uint32_t>(image.height);
    const std::uint32_t maskRow = (width + 31) / 32 * 4;
    const std::uint32_t pixels = width * height * 4 + maskRow * height;
    std::vector<unsigned char> out;
    out.reserve(bitmapHeaderSize + pixels);
    put32(out, bitmapHeaderSize);
    put32(out, width);
    put32(out, height * 2);
    put16(out, 1);   // planes
    put16(out, 32);  // bits a pixel
    put32(out, 0);   // BI_RGB
    put32(out, pixels);
    for (int unused = 0; unused < 4; ++unused)
        put32(out, 0);  // resolution and colour table counts
    for (std::uint32_t row = height; row-- > 0;) {
        const unsigned char* p = &image.rgb[static_cast<std::size_t>(row) * width * 3];
        for (std::uint32_t x = 0; x < width; ++x, p += 3) {
            out.push_back(p[2]);
            out.push_back(p[1]);
            out.push_back(p[0]);
            out.push_back(0xFF);
        }
    }
    out.resize(out.size() + static_cast<std::size_t>(maskRow) * height, 0);
    return out;
}
}  // namespace

std::vector<unsigned char> icoFile(const std::vector<IconImage>& images) {
    std::vector<std::vector<unsigned char>> data;
    for (const IconImage& image : images) {
        if (image.width != image.height || image.width < 1 || image.width > 256 ||
            image.rgb.size() != static_cast<std::size_t>(image.width) * image.height * 3)
            return {};
        // Windows reads a PNG inside an icon from Vista on, with an alpha
        // channel as its bitmaps have; the large size is kept small that way,
        // where a bitmap would take 256 KB.
        data.push_back(image.width == 256 ? encodePng(image, true) : iconBitmap(image));
        if (data.back().empty()) return {};
    }
    std::vector<unsigned char> out;
    put16(out, 0);  // reserved
    put16(out, 1);  // an icon, not a cursor
    put16(out, static_cast<std::uint32_t>(images.size()));
    std::size_t offset = directorySize + entrySize * images.size();
    for (std::size_t i = 0; i < images.size(); ++i) {
        const auto size = static_cast<unsigned char>(images[i].width);  // 256 is written 0
        out.push_back(size);
        out.push_back(size);
        out.push_back(0);  // no colour table
        out.push_back(0);  // reserved
        put16(out, 1);     // planes
        put16(out, 32);    // bits a pixel
        put32(out, static_cast<std::uint32_t>(data[i].size()));
        put32(out, static_cast<std::uint32_t>(offset));
        offset += data[i].size();
    }
    for (const auto& bytes : data)
        out.insert(out.end(), bytes.begin(), bytes.end());
    return out;
}

}  // namespace linefigs
