#pragma once

#include <string>
#include <vector>

namespace linefigs {

// An RGB picture, three bytes a pixel, row by row from the top.
struct IconImage {
    int width = 0;
    int height = 0;
    std::vector<unsigned char> rgb;
};

// Reads a PNG (a screenshot of the program) as RGB; false with libpng's reason.
bool readPngImage(const std::string& path, IconImage& image, std::string& error);

// The square icon of `size` pixels: the screen at 4:3, as the tube showed it,
// on a square of its background colour (its top-left pixel), scaled down by
// averaging.
IconImage iconOf(const IconImage& screen, int size);

// The image as a PNG file's bytes, RGB or, with `alpha`, RGBA all opaque;
// empty when libpng cannot encode it.
std::vector<unsigned char> encodePng(const IconImage& image, bool alpha = false);

}  // namespace linefigs
