// linefigs-icon: turns a 320 x 200 screenshot into a square launcher icon of
// the given size. The screen is shown at 4:3, as the tube showed it, on a
// square of its background colour, and scaled down by averaging, so that the
// build needs no image program.

#include <png.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

namespace linefigs {

namespace {
struct Image {
    int width = 0;
    int height = 0;
    std::vector<unsigned char> rgb;  // three bytes a pixel, row by row
};

bool readPng(const std::string& path, Image& image, std::string& error) {
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    if (png_image_begin_read_from_file(&png, path.c_str()) == 0) {
        error = png.message;
        return false;
    }
    png.format = PNG_FORMAT_RGB;
    image.width = static_cast<int>(png.width);
    image.height = static_cast<int>(png.height);
    image.rgb.resize(PNG_IMAGE_SIZE(png));
    const bool read = png_image_finish_read(&png, nullptr, image.rgb.data(), 0, nullptr) != 0;
    error = png.message;
    png_image_free(&png);
    return read;
}

// Written beside the target and renamed into place, so a failed run leaves
// the old icon as it was.
bool writePng(const std::string& path, const Image& image, std::string& error) {
    const std::string partial = path + ".partial";
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    png.width = static_cast<png_uint_32>(image.width);
    png.height = static_cast<png_uint_32>(image.height);
    png.format = PNG_FORMAT_RGB;
    const bool written =
        png_image_write_to_file(&png, partial.c_str(), 0, image.rgb.data(), 0, nullptr) != 0;
    error = png.message;
    png_image_free(&png);
    std::error_code renameError;
    if (written) std::filesystem::rename(partial, path, renameError);
    if (!written || renameError) {
        if (renameError) error = renameError.message();
        std::filesystem::remove(partial, renameError);
        return false;
    }
    return true;
}

// The icon at `size` x `size`: each icon pixel averages the screen pixels its
// square covers, with screen rows 1.2 times taller than screen columns are wide.
Image iconOf(const Image& screen, int size) {
    // The 4:3 picture in a square: full width, centred vertically.
    const double shownHeight = size * 3.0 / 4.0;
    const double top = (size - shownHeight) / 2;
    const double columnsPerPixel = static_cast<double>(screen.width) / size;
    const double rowsPerPixel = screen.height / shownHeight;

    Image icon{size, size, std::vector<unsigned char>(static_cast<std::size_t>(size) * size * 3)};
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
                const double value = (sum[c] + background[c] * (whole - covered)) / whole;
                out[c] = static_cast<unsigned char>(std::min(255.0, value + 0.5));
            }
        }
    }
    return icon;
}
}  // namespace

}  // namespace linefigs

int main(int argc, char** argv) {
    using namespace linefigs;
    if (argc != 4) {
        std::cerr << "usage: linefigs-icon SCREENSHOT.png SIZE ICON.png\n";
        return 2;
    }
    const int size = std::atoi(argv[2]);
    if (size < 16 || size > 1024) {
        std::cerr << "linefigs-icon: SIZE must be 16 to 1024, got '" << argv[2] << "'\n";
        return 2;
    }
    Image screen;
    std::string error;
    if (!readPng(argv[1], screen, error) || screen.width == 0 || screen.height == 0) {
        std::cerr << "linefigs-icon: cannot read " << argv[1] << ": " << error << '\n';
        return 1;
    }
    if (!writePng(argv[3], iconOf(screen, size), error)) {
        std::cerr << "linefigs-icon: cannot write " << argv[3] << ": " << error << '\n';
        return 1;
    }
    return 0;
}
