/*
 * Decodes a PNG file to RGB bytes, scales such a picture down to a square icon, and encodes a
 * picture as PNG in memory. Both PNG functions use libpng's simplified interface, where one
 * png_image carries size, format and error text from call to call. The scaling between them works
 * on plain bytes and needs a picture of at least one pixel.
 */
#include "tools/icon/icon_image.h"

#include <png.h>

#include <algorithm>
#include <cstddef>

namespace linefigs {

bool readPngImage(const std::string& path, IconImage& image, std::string& error) {
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    if (png_image_begin_read_from_file(&png, path.c_str()) == 0) {
        error = png.message;
        return false;
    }
    // Set after the header is read and before the size is computed: PNG_IMAGE_SIZE depends on the
    // format, and finishing the read converts to it.
    png.format = PNG_FORMAT_RGB;
    image.width = static_cast<int>(png.width);
    image.height = static_cast<int>(png.height);
    image.rgb.resize(PNG_IMAGE_SIZE(png));
    const bool read = png_image_finish_read(&png, nullptr, image.rgb.data(), 0, nullptr) != 0;
    error = png.message;
    png_image_free(&png);
    return read;
}

// Each icon pixel averages the screen pixels its square covers, with screen
// rows 1.2 times taller than screen columns are wide.
IconImage iconOf(const IconImage& screen, int size) {
    // The 4:3 picture in a square: full width, centred vertically.
    const double shownHeight = size * 3.0 / 4.0;
    const double top = (size - shownHeight) / 2;
    const double columnsPerPixel = static_cast<double>(screen.width) / size;
    // For 320 x 200 at size 16 the picture is 12 pixels high from row 2, and an icon pixel spans
    // 20 columns by 16.67 rows.
    const double rowsPerPixel = screen.height / shownHeight;

    IconImage icon{size, size,
                   std::vector<unsigned char>(static_cast<std::size_t>(size) * size * 3)};
    const unsigned char* background = screen.rgb.data();
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            // The part of this icon pixel's square that lies on the picture.
            const double y0 = std::max(0.0, (y - top) * rowsPerPixel);
            const double y1 =
                std::min(static_cast<double>(screen.height), (y + 1 - top) * rowsPerPixel);
            const double x0 = x * columnsPerPixel;
            const double x1 = (x + 1) * columnsPerPixel;
            double sum[3] = {0, 0, 0};
            double covered = 0;
            for (int row = static_cast<int>(y0); row < y1; ++row) {
                // The share of this row inside the square: at size 16, screen row 16 gives 0.67 to
                // icon row 2 and 0.33 to icon row 3.
                const double h = std::min<double>(row + 1, y1) - std::max<double>(row, y0);
                for (int column = static_cast<int>(x0); column < x1; ++column) {
                    const double w =
                        std::min<double>(column + 1, x1) - std::max<double>(column, x0);
                    const unsigned char* p =
                        &screen.rgb[(static_cast<std::size_t>(row) * screen.width + column) * 3];
                    for (int c = 0; c < 3; ++c)
                        sum[c] += p[c] * w * h;
                    covered += w * h;
                }
            }
            const double whole = columnsPerPixel * rowsPerPixel;
            unsigned char* out = &icon.rgb[(static_cast<std::size_t>(y) * size + x) * 3];
            for (int c = 0; c < 3; ++c) {
                // Whatever part of the square lies off the picture counts as background. At size
                // 18 the picture starts at 2.25, so icon row 2 is a quarter background; rows
                // wholly outside have nothing covered and become pure background.
                const double value = (sum[c] + background[c] * (whole - covered)) / whole;
                // Adding 0.5 rounds to nearest; the cap keeps 255.5 from overflowing the byte.
                out[c] = static_cast<unsigned char>(std::min(255.0, value + 0.5));
            }
        }
    }
    return icon;
}

std::vector<unsigned char> encodePng(const IconImage& image, bool alpha) {
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    png.width = static_cast<png_uint_32>(image.width);
    png.height = static_cast<png_uint_32>(image.height);
    png.format = alpha ? PNG_FORMAT_RGBA : PNG_FORMAT_RGB;
    std::vector<unsigned char> rgba;
    if (alpha) {
        rgba.reserve(image.rgb.size() / 3 * 4);
        for (std::size_t i = 0; i + 2 < image.rgb.size(); i += 3)
            rgba.insert(rgba.end(), {image.rgb[i], image.rgb[i + 1], image.rgb[i + 2], 0xFF});
    }
    const unsigned char* pixels = alpha ? rgba.data() : image.rgb.data();
    png_alloc_size_t size = 0;
    std::vector<unsigned char> bytes;
    // The first pass only measures, the second writes into a buffer of that size. Failure in
    // either leaves the result empty, which icoFile and writeWhole treat as an error.
    if (png_image_write_get_memory_size(png, size, 0, pixels, 0, nullptr) != 0) {
        bytes.resize(size);
        if (png_image_write_to_memory(&png, bytes.data(), &size, 0, pixels, 0, nullptr) == 0)
            size = 0;
        bytes.resize(size);
    }
    png_image_free(&png);
    return bytes;
}

}  // namespace linefigs
