/*
 * Builds the bytes of a picture's PNG text chunks, ready to be inserted into a file. pngTextChunks
 * passes four texts in a fixed order to putTextChunk, which appends one whole chunk after another
 * to the same buffer. The checksum comes from pngCrc, which keeps nothing between calls.
 */
#include "host/pictures/png_text.h"

#include <algorithm>

#include "host/figures/figure_identity.h"

namespace linefigs {

namespace {
// PNG stores its integers with the highest byte first: 0x01020304 goes out as 1, 2, 3, 4.
void putBigEndian(std::vector<std::uint8_t>& out, std::uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(static_cast<std::uint8_t>(value >> shift));
}

void putTextChunk(std::vector<std::uint8_t>& out, std::string_view keyword, std::string_view text) {
    const bool ascii = std::all_of(text.begin(), text.end(),
                                   [](char c) { return static_cast<unsigned char>(c) < 0x80; });
    // Type and data are gathered apart, since the length must precede them and the CRC covers just
    // these bytes.
    std::vector<std::uint8_t> chunk;
    const char* type = ascii ? "tEXt" : "iTXt";
    chunk.insert(chunk.end(), type, type + 4);
    chunk.insert(chunk.end(), keyword.begin(), keyword.end());
    chunk.push_back(0);
    // Not compressed, no language, no translated keyword.
    if (!ascii) chunk.insert(chunk.end(), {0, 0, 0, 0});
    chunk.insert(chunk.end(), text.begin(), text.end());
    // The length leaves out the four type bytes: "Title" with the text "abc" counts 5 + 1 + 3 = 9.
    putBigEndian(out, static_cast<std::uint32_t>(chunk.size() - 4));
    out.insert(out.end(), chunk.begin(), chunk.end());
    putBigEndian(out, pngCrc(chunk.data(), chunk.size()));
}
}  // namespace

// Bit by bit: a few hundred bytes of text do not need the table's kilobyte in the page.
std::uint32_t pngCrc(const std::uint8_t* bytes, std::size_t size) {
    std::uint32_t crc = 0xFFFFFFFFu;
    for (std::size_t i = 0; i < size; ++i) {
        crc ^= bytes[i];
        // The mask is all ones when the bit shifted out is 1 and zero otherwise, which applies the
        // polynomial without a branch.
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return crc ^ 0xFFFFFFFFu;
}

std::vector<std::uint8_t> pngTextChunks(const PictureText& text) {
    std::vector<std::uint8_t> out;
    putTextChunk(out, "Title", text.title);
    putTextChunk(out, "Description", text.description);
    putTextChunk(out, "Software", text.software);
    putTextChunk(out, "Command line", text.command);
    return out;
}

}  // namespace linefigs
