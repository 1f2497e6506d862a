/*
 * Writes the screen's picture as an RGB PNG, one image pixel for each screen pixel, with no
 * stretching to 4:3. Text mode is refused before libpng is called, so the file at the path is left
 * alone.
 */
#include "host/png.h"

#include <png.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "screen/picture.h"
#include "screen/screen.h"

namespace {

// Returns false in every case, so callers can return its result directly; a null `error` just
// drops the reason.
bool fail(std::string* error, std::string reason) {
    if (error) *error = std::move(reason);
    return false;
}

}  // namespace

bool writePng(const std::string& path, const Screen& screen, std::string* error) {
    if (screen.mode() == ScreenMode::Text) {
        return fail(error, "the screen is in the text mode, which has no picture");
    }
    const int width = screen.width();
    std::vector<std::uint32_t> rgb(static_cast<std::size_t>(width) * Screen::height);
    renderRgb(screen, rgb);

    std::vector<png_byte> bytes;
    bytes.reserve(rgb.size() * 3);
    for (const std::uint32_t colour : rgb) {
        // Red, green, blue, as PNG_FORMAT_RGB expects: 0xAA5500 becomes AA, 55, 00.
        bytes.push_back(static_cast<png_byte>(colour >> 16));
        bytes.push_back(static_cast<png_byte>(colour >> 8));
        bytes.push_back(static_cast<png_byte>(colour));
    }

    // The simplified API keeps libpng's longjmp error handling inside libpng.
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(width);
    image.height = Screen::height;
    image.format = PNG_FORMAT_RGB;
    // Row stride 0 tells libpng the rows are packed without padding, as `bytes` is filled.
    const bool written =
        png_image_write_to_file(&image, path.c_str(), 0, bytes.data(), 0, nullptr) != 0;
    const std::string message = image.message;
    png_image_free(&image);
    if (!written) return fail(error, "cannot write " + path + ": " + message);
    return true;
}
