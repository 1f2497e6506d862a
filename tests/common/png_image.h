#pragma once

#include <png.h>

#include <csetjmp>
#include <cstdint>
#include <cstdio>
#include <map>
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

// The text chunks of a PNG file (tEXt, zTXt, iTXt), keyword to text, as
// libpng reads them; nullopt when libpng cannot read the file.
inline std::optional<std::map<std::string, std::string>> readPngText(const std::string& path) {
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr) return std::nullopt;
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png != nullptr ? png_create_info_struct(png) : nullptr;
    png_textp texts = nullptr;
    int count = 0;
    bool read = false;
    if (info != nullptr && setjmp(png_jmpbuf(png)) == 0) {
        png_init_io(png, file);
        png_read_info(png, info);
        png_get_text(png, info, &texts, &count);
        read = true;
    }
    std::optional<std::map<std::string, std::string>> result;
    if (read) {
        result.emplace();
        for (int i = 0; i < count; ++i)
            (*result)[texts[i].key] =
                std::string(texts[i].text,
                            texts[i].itxt_length > 0 ? texts[i].itxt_length : texts[i].text_length);
    }
    png_destroy_read_struct(&png, &info, nullptr);
    std::fclose(file);
    return result;
}

}  // namespace linefigs
