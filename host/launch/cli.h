#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "host/options/option_values.h"
#include "host/options/options.h"

namespace linefigs {

// What the command line asks for: options to run with, or an exit right away
// with a text (the help or the version on standard output, or a complaint
// about a bad argument on standard error).
struct CliResult {
    std::optional<HostOptions> options;
    int exitStatus =
        0;  // when options is empty: 0 after --help or --version, 2 after a bad argument
    std::string text;
};

CliResult parseCommandLine(int argc, const char* const* argv);

}  // namespace linefigs
