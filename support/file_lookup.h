#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

namespace linefigs {

// The file `name` refers to: the exact name when it exists, otherwise an entry
// of its directory (the current one for a bare name) that matches it without
// regard to ASCII letter case. Of several such entries the one whose name
// sorts first byte by byte is taken, so the choice never depends on the order
// the directory lists them in.
std::optional<std::filesystem::path> locateFile(std::string_view name);

}  // namespace linefigs
