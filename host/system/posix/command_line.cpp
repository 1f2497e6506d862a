#include "host/system/command_line.h"

namespace linefigs {

// The arguments are bytes as given; a UTF-8 locale makes them UTF-8.
std::vector<std::string> commandLineArguments(int argc, char** argv) {
    return {argv, argv + argc};
}

}  // namespace linefigs
