#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace linefigs {

// The SHA-256 of `bytes` as 64 lowercase hex digits, as sha256sum prints it:
// how a picture names the coordinate file it was drawn from, so that whoever
// has a file of that name can tell whether it is the same one.
std::string sha256Hex(std::string_view bytes);

// The SHA-256 of the file at `path`; nullopt when it cannot be read.
std::optional<std::string> fileSha256Hex(const std::string& path);

struct DataIdentity;

// The coordinate file at `path` as pictures name it: its own name, and its
// digest when it is a plain file of a size a coordinate file may have (a
// pipe cannot be read twice; a huge file is not worth the wait). An empty
// path is the bundled file.
DataIdentity dataIdentity(const std::string& path);

}  // namespace linefigs
