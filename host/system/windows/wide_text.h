#pragma once

#include <string>
#include <string_view>

namespace linefigs {

// UTF-8, as the program holds text, to and from the UTF-16 of Windows' own calls.
std::wstring wideOf(std::string_view utf8);
std::string utf8Of(std::wstring_view wide);

}  // namespace linefigs
