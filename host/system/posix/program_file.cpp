/*
 * Reads the kernel's link to the executable; failure sets `error`, without throwing.
 */
#include "host/system/program_file.h"

namespace linefigs {

std::filesystem::path runningProgramFile(std::error_code& error) {
    return std::filesystem::read_symlink("/proc/self/exe", error);
}

}  // namespace linefigs
