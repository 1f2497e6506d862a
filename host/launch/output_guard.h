#pragma once

#include <filesystem>
#include <string>

namespace linefigs {

struct HostOptions;

// Words refusing an output (--screenshot, --record, --svg) that is the file
// the coordinates are read from (the same file, however it is named: through
// a link, another path), which writing would replace; empty when none is.
// `dataFile` is the file the run reads, empty when it reads none there is.
std::string outputOverData(const HostOptions& options, const std::filesystem::path& dataFile);

}  // namespace linefigs
