#pragma once

#include <string>
#include <string_view>

namespace linefigs {

// Text the user gave (a file name, an option's value) as it may be shown on a
// terminal: control bytes, and bytes that are not UTF-8, escaped as \t, \n or
// \xHH and a backslash doubled (not on Windows, where it separates folders),
// so that a name can neither move the cursor, change colours nor hide what
// follows; the rest of UTF-8 stays as it is.
std::string shownText(std::string_view text);

}  // namespace linefigs
