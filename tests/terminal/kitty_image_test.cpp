/*
 * Takes apart the kitty graphics sequences that kittyImage builds and checks their control keys,
 * chunk sizes and pixels. decode() walks the chunks, joins their base64 text, turns it into bytes
 * and unpacks these with zlib. The tests then compare the result with the picture they started
 * from, so the whole way there and back has to fit.
 */
#include "host/terminal/kitty_image.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <random>
#include <string>
#include <vector>

namespace linefigs {

namespace {
struct Decoded {
    std::string keys;  // of the first sequence
    std::vector<unsigned char> pixels;
    bool chunksOk = true;
};

// Gathers six bits a character and gives out a byte as soon as eight are there. "TQ==" is 19 and
// 16: twelve bits with the value 1232, of which the upper eight give 77 and the last four are
// dropped.
std::vector<unsigned char> fromBase64(const std::string& text) {
    std::vector<unsigned char> out;
    unsigned value = 0;
    int bits = 0;
    for (const char c : text) {
        const std::string digits =
            "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
        const std::size_t d = digits.find(c);
        if (d == std::string::npos) continue;  // '=' padding
        value = (value << 6) | static_cast<unsigned>(d);
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            out.push_back(static_cast<unsigned char>(value >> bits));
        }
    }
    return out;
}

// Follows the chunks as kitty does: m=1 until the last, m=0.
Decoded decode(const std::string& sequences, std::size_t expectedSize) {
    Decoded d;
    std::string data;
    std::size_t at = 0;
    bool more = true;
    while (more) {
        EXPECT_EQ(sequences.compare(at, 3, "\x1b_G"), 0);
        const std::size_t semicolon = sequences.find(';', at);
        const std::size_t end = sequences.find("\x1b\\", at);
        const std::string keys = sequences.substr(at + 3, semicolon - at - 3);
        // Only the first sequence describes the image, so later keys are not kept.
        if (d.keys.empty()) d.keys = keys;
        more = keys.find("m=1") != std::string::npos;
        const std::string chunk = sequences.substr(semicolon + 1, end - semicolon - 1);
        // The protocol allows at most 4096 characters a chunk, and all but the last must be a
        // multiple of 4.
        if (chunk.size() > 4096 || (more && chunk.size() % 4 != 0)) d.chunksOk = false;
        data += chunk;
        at = end + 2;
    }
    // Nothing may follow the last chunk.
    EXPECT_EQ(at, sequences.size());
    const std::vector<unsigned char> packed = fromBase64(data);
    d.pixels.resize(expectedSize);
    // zlib reads the room available from size and writes the unpacked length back into it.
    uLongf size = expectedSize;
    EXPECT_EQ(uncompress(d.pixels.data(), &size, packed.data(), packed.size()), Z_OK);
    EXPECT_EQ(size, expectedSize);
    return d;
}

TEST(KittyImage, CarriesThePicturesPixelsExactlyCompressed) {
    std::vector<std::uint32_t> rgb(320 * 200, 0x5555ff);
    // Noise, so that the image needs many chunks.
    std::mt19937 random(5);
    // 9143 random pixels are 27429 bytes that hardly compress, about 36500 characters in base64
    // and so some nine chunks.
    for (std::size_t i = 0; i < rgb.size(); i += 7)
        rgb[i] = random() & 0xffffff;
    const std::string image = kittyImage(rgb, 320, 200, 100, 38);
    const Decoded d = decode(image, 320 * 200 * 3);
    EXPECT_EQ(d.keys, "a=T,f=24,o=z,q=2,C=1,s=320,v=200,c=100,r=38,m=1");
    EXPECT_TRUE(d.chunksOk);
    for (std::size_t i = 0; i < rgb.size(); ++i) {
        const std::uint32_t got =
            (d.pixels[3 * i] << 16) | (d.pixels[3 * i + 1] << 8) | d.pixels[3 * i + 2];
        ASSERT_EQ(got, rgb[i]) << "pixel " << i;
    }
}

TEST(KittyImage, CursorMovesBelowTheImageOnlyWhenAsked) {
    const std::vector<std::uint32_t> rgb(320 * 200, 0x0000aa);
    // The last argument leaves out C=1, the key that keeps the cursor where it was.
    EXPECT_EQ(decode(kittyImage(rgb, 320, 200, 40, 15, true), 320 * 200 * 3).keys,
              "a=T,f=24,o=z,q=2,s=320,v=200,c=40,r=15,m=0");
}

TEST(KittyImage, FlatPictureIsOneSmallSequence) {
    const std::vector<std::uint32_t> rgb(640 * 200, 0x000000);
    const std::string image = kittyImage(rgb, 640, 200, 80, 23);
    EXPECT_LT(image.size(), 4096u);  // 384 000 bytes of pixels
    const Decoded d = decode(image, 640 * 200 * 3);
    EXPECT_EQ(d.keys, "a=T,f=24,o=z,q=2,C=1,s=640,v=200,c=80,r=23,m=0");
}
}  // namespace

}  // namespace linefigs
