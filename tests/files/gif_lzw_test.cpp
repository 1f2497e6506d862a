#include "host/files/gif_lzw.h"

#include <gtest/gtest.h>

#include <unistd.h>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "host/files/gif_shared_colours.h"
#include "tests/common/gif_decoding.h"

namespace linefigs {

namespace {
namespace fs = std::filesystem;

constexpr int width = 200;

// A distinct colour for each index: its red is the index.
std::uint32_t colourOf(int index) {
    return static_cast<std::uint32_t>(index) << 16 | static_cast<std::uint32_t>(255 - index) << 8;
}

// A one-frame GIF of `pixels` (width pixels a row) whose map gives every
// index its own colour, read back with giflib.
DecodedGif roundTrip(const std::vector<PixelChoice>& pixels, int codeSize, StringStart start) {
    std::vector<std::uint32_t> colours;
    colours.reserve(std::size_t{1} << codeSize);
    for (int i = 0; i < (1 << codeSize); ++i)
        colours.push_back(colourOf(i));
    const int height = static_cast<int>(pixels.size()) / width;
    std::vector<std::uint8_t> file = gifHeader(width, height, colours);
    file.insert(file.end(),
                {0x2C, 0, 0, 0, 0, static_cast<std::uint8_t>(width & 0xFF),
                 static_cast<std::uint8_t>(width >> 8), static_cast<std::uint8_t>(height & 0xFF),
                 static_cast<std::uint8_t>(height >> 8), 0});
    const std::vector<std::uint8_t> data = gifImageData(pixels, codeSize, start);
    file.insert(file.end(), data.begin(), data.end());
    file.push_back(0x3B);
    const fs::path path =
        fs::temp_directory_path() / ("linefigs-gif-lzw-test-" + std::to_string(getpid()) + ".gif");
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(file.data()),
               static_cast<std::streamsize>(file.size()));
    DecodedGif gif = decodeGif(path.string());
    fs::remove(path);
    return gif;
}
}  // namespace

// Every way of beginning strings, at small and large alphabets, on pictures
// that fill the code table many times over (clear codes) and on long runs
// (strings that repeat their own start): each pixel reads back as one of the
// indices it may take.
TEST(GifImageData, EveryPixelReadsBackAsOneOfItsChoices) {
    const StringStart starts[] = {StringStart::RepeatPrevious, StringStart::Longer,
                                  StringStart::LongerOrSwitch, StringStart::LongerTwoAhead};
    for (const int codeSize : {2, 5, 8}) {
        const int alphabet = 1 << codeSize;
        std::uint32_t seed = 99;
        const auto random = [&seed](int below) {
            seed = seed * 1103515245u + 12345u;
            return static_cast<std::uint8_t>((seed >> 16) % static_cast<std::uint32_t>(below));
        };
        std::vector<PixelChoice> noisy, runs;
        for (int i = 0; i < width * 200; ++i) {
            const std::uint8_t a = random(alphabet);
            noisy.push_back({a, random(4) == 0 ? random(alphabet) : a});
            const auto run = static_cast<std::uint8_t>((i / 777) % alphabet);
            runs.push_back({run, i % 5 == 0 ? static_cast<std::uint8_t>(alphabet - 1) : run});
        }
        for (const auto* pixels : {&noisy, &runs}) {
            for (const StringStart start : starts) {
                const DecodedGif gif = roundTrip(*pixels, codeSize, start);
                ASSERT_TRUE(gif.valid) << gif.error;
                ASSERT_EQ(gif.frames.size(), 1u);
                const std::vector<std::uint32_t>& shown = gif.frames[0].canvas;
                ASSERT_EQ(shown.size(), pixels->size());
                int wrong = 0;
                for (std::size_t i = 0; i < shown.size(); ++i) {
                    const PixelChoice& p = (*pixels)[i];
                    if (shown[i] != colourOf(p.either) && shown[i] != colourOf(p.orElse)) ++wrong;
                }
                EXPECT_EQ(wrong, 0)
                    << "code size " << codeSize << ", way " << static_cast<int>(start)
                    << (pixels == &noisy ? ", noise" : ", runs");
            }
        }
    }
}

}  // namespace linefigs
