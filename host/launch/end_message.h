#pragma once

#include <filesystem>
#include <string>

#include "app/program.h"

namespace linefigs {

// The lines standard error gets at the end of a run, e.g.
// "linefigs: File not found at address 0004:0040 (str4.DAT)\n"; empty unless
// the run ended with a run-time error. A missing str4.DAT points to
// `dataFolder`, where the program's own copy is (none when it is empty). A file that did not load
// is told in plain words on the lines after.
std::string endMessage(const ProgramEnd& end, const std::filesystem::path& dataFolder);

}  // namespace linefigs
