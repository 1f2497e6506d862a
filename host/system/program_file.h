#pragma once

#include <filesystem>
#include <system_error>

namespace linefigs {

// The file of the running program, as the system knows it; empty with
// `error` set when it cannot be told.
std::filesystem::path runningProgramFile(std::error_code& error);

}  // namespace linefigs
