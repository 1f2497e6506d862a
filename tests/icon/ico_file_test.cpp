/*
 * Checks the icon file writer by reading its bytes back. A patterned screen is scaled to each icon
 * size and packed by icoFile; the test then walks the directory, cuts out each image and decodes
 * it as a bitmap or a PNG to compare its pixels with the input. The readers here share no code
 * with the writer, apart from the image type, so that an error in the layout is not repeated on
 * both sides.
 */
#include "tools/icon/ico_file.h"

#include <gtest/gtest.h>
#include <png.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "tools/icon/icon_image.h"

namespace linefigs {
namespace {

using Bytes = std::vector<unsigned char>;

// The low byte comes first: the bytes 01 02 give 0x0201, which is 513. at() throws when the
// position is past the end, so a file cut short fails the test and nothing outside it is read.
std::uint32_t read16(const Bytes& bytes, std::size_t at) {
    return bytes.at(at) | bytes.at(at + 1) << 8;
}
std::uint32_t read32(const Bytes& bytes, std::size_t at) {
    return read16(bytes, at) | read16(bytes, at + 2) << 16;
}

// A screen whose colours differ from pixel to pixel, so that every size of
// the icon has pixels of its own and a row or channel out of place shows.
IconImage patternedScreen() {
    IconImage screen{320, 200, Bytes(320 * 200 * 3)};
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 320; ++x) {
            // Pixels are stored row by row from the top, three bytes each.
            unsigned char* p = &screen.rgb[(static_cast<std::size_t>(y) * 320 + x) * 3];
            // The cast keeps the low eight bits, so the pattern wraps: at x = 40, y = 0 the red
            // value is 280 - 256 = 24.
            p[0] = static_cast<unsigned char>(x * 7 + y);
            p[1] = static_cast<unsigned char>(y * 5);
            p[2] = static_cast<unsigned char>((x ^ y) * 3);
        }
    return screen;
}

// The RGB pixels of an icon's 32-bit bitmap, rows from the top; fails the
// test when the bitmap is not one of `size` pixels, opaque, with an empty mask.
IconImage decodeBitmap(const Bytes& data, int size) {
    const auto n = static_cast<std::size_t>(size);
    // The mask has one bit a pixel, and its rows are padded to whole groups of four bytes: 16
    // pixels take 4 bytes, 48 take 8.
    const std::size_t maskRow = (n + 31) / 32 * 4;
    IconImage image{size, size, {}};
    // For size 16 this is 40 + 1024 + 64 = 1128 bytes. The length is checked first because the
    // reads below index without a check. The image returned early has no pixels, so the caller's
    // comparison fails as well.
    if (data.size() != 40 + n * n * 4 + maskRow * n) {
        ADD_FAILURE() << size << ": the bitmap is " << data.size() << " bytes";
        return image;
    }
    EXPECT_EQ(read32(data, 0), 40u) << size;
    EXPECT_EQ(read32(data, 4), n) << size;
    // An icon's bitmap states twice its height because the mask is stacked with the colours: 32
    // for size 16.
    EXPECT_EQ(read32(data, 8), 2 * n) << size << ": colours and mask";
    EXPECT_EQ(read16(data, 12), 1u) << size;
    EXPECT_EQ(read16(data, 14), 32u) << size;
    EXPECT_EQ(read32(data, 16), 0u) << size << ": BI_RGB";
    image.rgb.resize(n * n * 3);
    for (std::size_t row = 0; row < n; ++row)
        for (std::size_t x = 0; x < n; ++x) {
            // Bitmap rows are stored from the bottom up. For size 16 the top row is the stored row
            // 15, which starts at byte 40 + 15 * 16 * 4 = 1000.
            const unsigned char* p = &data[40 + ((n - 1 - row) * n + x) * 4];
            unsigned char* out = &image.rgb[(row * n + x) * 3];
            // The file stores blue, green, red and alpha, so the first and third bytes change
            // places.
            out[0] = p[2];
            out[1] = p[1];
            out[2] = p[0];
            if (p[3] != 0xFF)
                ADD_FAILURE() << size << ": pixel " << x << "," << row << " not opaque";
        }
    // A set mask bit would make its pixel transparent. The loop stops at the first one, to report
    // a bad mask once.
    for (std::size_t i = 40 + n * n * 4; i < data.size(); ++i)
        if (data[i] != 0) {
            ADD_FAILURE() << size << ": the mask hides a pixel";
            break;
        }
    return image;
}

// The RGB pixels of an icon's PNG; fails the test when it is not RGBA (what
// Windows expects in an icon) or not opaque.
IconImage decodePng(const Bytes& data) {
    png_image png{};
    // libpng's simplified reader needs the structure zeroed and its version set before the first
    // call.
    png.version = PNG_IMAGE_VERSION;
    IconImage image;
    if (png_image_begin_read_from_memory(&png, data.data(), data.size()) == 0) {
        ADD_FAILURE() << "libpng cannot read the image: " << png.message;
        return image;
    }
    // Until the next assignment, format describes the file itself, so the alpha channel has to be
    // checked here. Afterwards it is the layout requested from libpng.
    EXPECT_NE(png.format & PNG_FORMAT_FLAG_ALPHA, 0u) << "the PNG has no alpha channel";
    png.format = PNG_FORMAT_RGBA;
    image.width = static_cast<int>(png.width);
    image.height = static_cast<int>(png.height);
    // The buffer size depends on the format, so it can be computed only after RGBA has been
    // chosen.
    Bytes rgba(PNG_IMAGE_SIZE(png));
    EXPECT_NE(png_image_finish_read(&png, nullptr, rgba.data(), 0, nullptr), 0) << png.message;
    png_image_free(&png);
    for (std::size_t i = 0; i + 3 < rgba.size(); i += 4) {
        image.rgb.insert(image.rgb.end(), {rgba[i], rgba[i + 1], rgba[i + 2]});
        if (rgba[i + 3] != 0xFF) {
            ADD_FAILURE() << "a pixel of the PNG is not opaque";
            break;
        }
    }
    return image;
}

TEST(IcoFile, HoldsEachSizeAsItsImageInAWellFormedDirectory) {
    const IconImage screen = patternedScreen();
    std::vector<IconImage> images;
    for (const int size : icoSizes)
        images.push_back(iconOf(screen, size));
    const Bytes ico = icoFile(images);
    ASSERT_GE(ico.size(), 6u);
    EXPECT_EQ(read16(ico, 0), 0u) << "reserved";
    EXPECT_EQ(read16(ico, 2), 1u) << "the type of an icon";
    ASSERT_EQ(read16(ico, 4), images.size());
    ASSERT_GE(ico.size(), 6 + 16 * images.size());

    // The first byte not yet claimed by the directory or an image. With three images it starts at
    // 6 + 48 = 54. An image that starts before it overlaps something and fails.
    std::size_t nextFree = 6 + 16 * images.size();
    for (std::size_t i = 0; i < images.size(); ++i) {
        const int size = images[i].width;
        const std::size_t entry = 6 + 16 * i;
        SCOPED_TRACE("size " + std::to_string(size));
        // The width and height have one byte each, which cannot hold 256, so the format writes 0
        // for it.
        EXPECT_EQ(ico[entry], size == 256 ? 0 : size) << "width";
        EXPECT_EQ(ico[entry + 1], size == 256 ? 0 : size) << "height";
        EXPECT_EQ(ico[entry + 2], 0) << "colour count";
        EXPECT_EQ(ico[entry + 3], 0) << "reserved";
        EXPECT_EQ(read16(ico, entry + 4), 1u) << "planes";
        EXPECT_EQ(read16(ico, entry + 6), 32u) << "bits a pixel";
        const std::size_t length = read32(ico, entry + 8);
        const std::size_t offset = read32(ico, entry + 12);
        // Each image lies within the file, after the directory and the
        // images before it.
        ASSERT_GE(offset, nextFree);
        ASSERT_LE(offset + length, ico.size());
        nextFree = offset + length;
        const Bytes data(ico.begin() + static_cast<std::ptrdiff_t>(offset),
                         ico.begin() + static_cast<std::ptrdiff_t>(offset + length));
        // The test looks at the start of the PNG signature. A bitmap starts with its header size,
        // 40, so the two cannot be confused.
        const bool png = data.size() >= 8 && data[0] == 0x89 && data[1] == 'P';
        EXPECT_EQ(png, size == 256) << "256 pixels as a PNG, smaller sizes as bitmaps";
        const IconImage decoded = png ? decodePng(data) : decodeBitmap(data, size);
        EXPECT_EQ(decoded.width, size);
        EXPECT_EQ(decoded.height, size);
        EXPECT_TRUE(decoded.rgb == images[i].rgb) << "the pixels differ from the icon's";
    }
    EXPECT_EQ(nextFree, ico.size()) << "bytes after the last image";
}

TEST(IcoFile, RefusesImagesAnIconCannotHold) {
    const IconImage screen = patternedScreen();
    // This image has the right number of bytes for its size, so only its shape, which is not
    // square, can be the reason to refuse it. The next is square but has 48 bytes where 768 are
    // needed.
    const IconImage wide{32, 16, Bytes(32 * 16 * 3)};
    const IconImage short_rgb{16, 16, Bytes(16 * 3)};
    // The first list pairs a good image with one of 257 pixels, just over the limit, so a single
    // bad image must refuse the whole file. The last holds an image with no pixels. Refusal shows
    // as an empty result.
    for (const auto& images : {std::vector<IconImage>{iconOf(screen, 16), iconOf(screen, 257)},
                               std::vector<IconImage>{wide}, std::vector<IconImage>{short_rgb},
                               std::vector<IconImage>{IconImage{}}})
        EXPECT_TRUE(icoFile(images).empty()) << images.back().width << "x" << images.back().height;
}

}  // namespace
}  // namespace linefigs
