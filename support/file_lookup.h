#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace linefigs {

// The file `name` refers to: the exact name when it exists, otherwise an entry
// of its directory (the current one for a bare name) that matches it without
// regard to ASCII letter case. Of several such entries the one whose name
// sorts first byte by byte is taken, so the choice never depends on the order
// the directory lists them in.
std::optional<std::filesystem::path> locateFile(std::string_view name);

// The entries of `name`'s directory that match it without regard to ASCII
// letter case, sorted byte by byte (the first is the one locateFile takes
// when the exact name is not there).
std::vector<std::string> namesAlike(std::string_view name);

}  // namespace linefigs
