/*
 * Loads a PNG through libpng's simplified API and reports failure in the error text, leaving the
 * size at zero and the pixels empty.
 */
#pragma once

#include <png.h>

#include <cstdint>
#include <string>
#include <vector>

// A PNG read back as 0xRRGGBB pixels, row-major.
struct PngPicture {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;
    std::string error;  // empty when the file was read
};

inline PngPicture readPngPicture(const std::string& path) {
    PngPicture picture;
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (png_image_begin_read_from_file(&image, path.c_str()) == 0) {
        picture.error = image.message;
        return picture;
    }
    // Must be set before PNG_IMAGE_SIZE and the final read, which both go by it: three bytes per
    // pixel.
    image.format = PNG_FORMAT_RGB;
    std::vector<png_byte> bytes(PNG_IMAGE_SIZE(image));
    if (png_image_finish_read(&image, nullptr, bytes.data(), 0, nullptr) == 0) {
        picture.error = image.message;
        png_image_free(&image);
        return picture;
    }
    picture.width = static_cast<int>(image.width);
    picture.height = static_cast<int>(image.height);
    // Bytes 0x12, 0x34, 0x56 become 0x123456.
    for (std::size_t i = 0; i + 2 < bytes.size(); i += 3) {
        picture.pixels.push_back(std::uint32_t{bytes[i]} << 16 | std::uint32_t{bytes[i + 1]} << 8 |
                                 bytes[i + 2]);
    }
    return picture;
}
