#pragma once

#include <png.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace linefigs {

// A picture read back from a PNG file, as 0xRRGGBB per pixel, row-major.
struct RgbImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;

    friend bool operator==(const RgbImage&, const RgbImage&) = default;
};

// The one PNG reader of the tests; on failure libpng's reason goes to `error`.
inline std::optional<RgbImage> readPng(const std::string& path, std::string* error = nullptr) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str())) {
        if (error) *error = image.message;
        return std::nullopt;
    }
    image.format = PNG_FORMAT_RGB;
    std::vector<std::uint8_t> bytes(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, bytes.data(), 0, nullptr)) {
        if (error) *error = image.message;
        png_image_free(&image);
        return std::nullopt;
    }
    RgbImage rgb;
    rgb.width = static_cast<int>(image.width);
    rgb.height = static_cast<int>(image.height);
    rgb.pixels.resize(bytes.size() / 3);
    for (std::size_t i = 0; i < rgb.pixels.size(); ++i) {
        rgb.pixels[i] = std::uint32_t(bytes[3 * i]) << 16 | std::uint32_t(bytes[3 * i + 1]) << 8 |
                        bytes[3 * i + 2];
    }
    return rgb;
}

}  // namespace linefigs
