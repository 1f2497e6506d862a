#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace linefigs {

struct PictureText;

// Where a PNG's header chunk ends (the signature and IHDR), the place the
// text chunks go: a reader that stops at the picture still meets them.
inline constexpr std::size_t pngHeaderEnd = 8 + 4 + 4 + 13 + 4;

// The CRC-32 a PNG chunk ends with, over its type and data.
std::uint32_t pngCrc(const std::uint8_t* bytes, std::size_t size);

// The text chunks of a picture, whole (length, type, data, CRC): Title,
// Description, Software and "Command line", tEXt where the text is ASCII and
// iTXt (UTF-8) where it is not. Both our own encoder's files and the web
// page's browser-encoded ones take these bytes after pngHeaderEnd, so the
// two carry the same text.
std::vector<std::uint8_t> pngTextChunks(const PictureText& text);

}  // namespace linefigs
