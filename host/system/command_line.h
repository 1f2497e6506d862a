#pragma once

#include <string>
#include <vector>

namespace linefigs {

// The program's arguments as UTF-8, its name first. On Windows they are read
// as the system holds them (UTF-16), so names in any script come through.
std::vector<std::string> commandLineArguments(int argc, char** argv);

}  // namespace linefigs
