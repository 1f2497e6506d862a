#include "host/files/png.h"

#include <png.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "host/data_messages/shown_text.h"
#include "host/figures/figure_identity.h"
#include "host/files/replacing_file.h"
#include "host/pictures/output_picture.h"
#include "host/pictures/png_text.h"
#include "screen/screen.h"

namespace linefigs {

namespace {

bool fail(std::string* error, std::string reason) {
    if (error) *error = std::move(reason);
    return false;
}

// The picture's few colours as a colour map and one index per pixel; false
// when there are more than a PNG colour map holds.
bool indexed(const std::vector<std::uint32_t>& rgb, std::vector<png_byte>& colourMap,
             std::vector<png_byte>& indices) {
    std::vector<std::uint32_t> colours;
    indices.resize(rgb.size());
    std::uint32_t last = 0;
    png_byte lastIndex = 0;
    for (std::size_t i = 0; i < rgb.size(); ++i) {
        const std::uint32_t colour = rgb[i];
        if (i > 0 && colour == last) {
            indices[i] = lastIndex;
            continue;
        }
        const auto found = std::find(colours.begin(), colours.end(), colour);
        if (found == colours.end()) {
            if (colours.size() == 256) return false;
            colours.push_back(colour);
        }
        last = colour;
        lastIndex = static_cast<png_byte>(std::find(colours.begin(), colours.end(), colour) -
                                          colours.begin());
        indices[i] = lastIndex;
    }
    colourMap.clear();
    for (const std::uint32_t colour : colours) {
        colourMap.push_back(static_cast<png_byte>(colour >> 16));
        colourMap.push_back(static_cast<png_byte>(colour >> 8));
        colourMap.push_back(static_cast<png_byte>(colour));
    }
    return true;
}

// The text chunks go right after the header chunk.
std::vector<png_byte> withText(const std::vector<png_byte>& encoded, const PictureText& text) {
    const std::vector<std::uint8_t> chunks = pngTextChunks(text);
    std::vector<png_byte> out(encoded.begin(),
                              encoded.begin() + static_cast<std::ptrdiff_t>(pngHeaderEnd));
    out.insert(out.end(), chunks.begin(), chunks.end());
    out.insert(out.end(), encoded.begin() + static_cast<std::ptrdiff_t>(pngHeaderEnd),
               encoded.end());
    return out;
}

}  // namespace

bool writePng(const std::string& path, const Screen& screen, std::string* error, int outputScale,
              const PictureText* text) {
    if (screen.mode() == ScreenMode::Text) {
        return fail(error, "the screen is in the text mode, which has no picture");
    }
    const OutputSize picture = outputSize(screen.width(), outputScale);
    const std::vector<std::uint32_t> rgb = outputPicture(screen, outputScale);

    // The picture has a few colours (a scaled one a few dozen at its mixed
    // rows), so an indexed file is a third of the size or less.
    std::vector<png_byte> colourMap;
    std::vector<png_byte> bytes;
    const bool useMap = indexed(rgb, colourMap, bytes);
    if (!useMap) {
        bytes.clear();
        bytes.reserve(rgb.size() * 3);
        for (const std::uint32_t colour : rgb) {
            bytes.push_back(static_cast<png_byte>(colour >> 16));
            bytes.push_back(static_cast<png_byte>(colour >> 8));
            bytes.push_back(static_cast<png_byte>(colour));
        }
    }

    // The simplified API keeps libpng's longjmp error handling inside libpng.
    // It encodes into memory; the file is written here, beside the target,
    // since libpng's own file writer deletes whatever it could not write.
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(picture.w);
    image.height = static_cast<png_uint_32>(picture.h);
    image.format = useMap ? PNG_FORMAT_RGB_COLORMAP : PNG_FORMAT_RGB;
    image.colormap_entries = useMap ? static_cast<png_uint_32>(colourMap.size() / 3) : 0;
    const void* map = useMap ? colourMap.data() : nullptr;
    png_alloc_size_t size = 0;
    if (png_image_write_to_memory(&image, nullptr, &size, 0, bytes.data(), 0, map) == 0) {
        const std::string message = image.message;
        png_image_free(&image);
        return fail(error, "cannot write " + shownText(path) + ": " + message);
    }
    std::vector<png_byte> encoded(size);
    const bool encodedAll =
        png_image_write_to_memory(&image, encoded.data(), &size, 0, bytes.data(), 0, map) != 0;
    const std::string message = image.message;
    png_image_free(&image);
    if (!encodedAll) return fail(error, "cannot write " + shownText(path) + ": " + message);
    encoded.resize(size);
    if (text != nullptr) encoded = withText(encoded, *text);

    ReplacingFile file;
    std::string reason;
    if (!file.open(path, reason)) return fail(error, reason);
    file.write(encoded.data(), encoded.size());  // a failed write is reported by commit()
    if (!file.commit(reason)) return fail(error, reason);
    return true;
}

}  // namespace linefigs
