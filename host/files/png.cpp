#include "host/files/png.h"

#include <png.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "host/files/replacing_file.h"
#include "screen/picture.h"
#include "screen/screen.h"

namespace linefigs {

namespace {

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
        bytes.push_back(static_cast<png_byte>(colour >> 16));
        bytes.push_back(static_cast<png_byte>(colour >> 8));
        bytes.push_back(static_cast<png_byte>(colour));
    }

    // The simplified API keeps libpng's longjmp error handling inside libpng.
    // It encodes into memory; the file is written here, beside the target,
    // since libpng's own file writer deletes whatever it could not write.
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(width);
    image.height = Screen::height;
    image.format = PNG_FORMAT_RGB;
    png_alloc_size_t size = 0;
    if (png_image_write_to_memory(&image, nullptr, &size, 0, bytes.data(), 0, nullptr) == 0) {
        const std::string message = image.message;
        png_image_free(&image);
        return fail(error, "cannot write " + path + ": " + message);
    }
    std::vector<png_byte> encoded(size);
    const bool encodedAll =
        png_image_write_to_memory(&image, encoded.data(), &size, 0, bytes.data(), 0, nullptr) != 0;
    const std::string message = image.message;
    png_image_free(&image);
    if (!encodedAll) return fail(error, "cannot write " + path + ": " + message);

    ReplacingFile file;
    std::string reason;
    if (!file.open(path, reason)) return fail(error, reason);
    file.write(encoded.data(), size);  // a failed write is reported by commit()
    if (!file.commit(reason)) return fail(error, reason);
    return true;
}

}  // namespace linefigs
