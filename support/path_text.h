#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace linefigs {

// File names are held as UTF-8 text. A path made from a plain string reads
// it in the system's narrow encoding, which on Windows is not UTF-8, so
// paths are made from and read back as UTF-8 explicitly.
inline std::filesystem::path pathFromText(std::string_view text) {
    return {std::u8string(text.begin(), text.end())};
}

inline std::string textOfPath(const std::filesystem::path& path) {
    const std::u8string text = path.u8string();
    return {text.begin(), text.end()};
}

}  // namespace linefigs
