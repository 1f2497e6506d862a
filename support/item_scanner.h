#pragma once

#include <cstddef>
#include <string>

namespace linefigs {

class InputFile;

inline constexpr std::size_t maxItemLength = 255;

// Cuts the next item from the file: leading spaces skipped, then bytes up to a
// comma, a line end (CR, LF, CR LF or LF CR) or a space run (which may be
// followed by one comma or line end); zero bytes are dropped. The item ends
// after 255 stored bytes. Raises "Input past end" (62) when the data ends
// before an item begins.
std::string scanItem(InputFile& file);

}  // namespace linefigs
