/*
 * Splits the process's own command line and converts each word; `argv` serves only when the split
 * fails.
 */
#include "host/system/command_line.h"

#include <windows.h>
// After windows.h, which it needs.
#include <shellapi.h>

#include "host/system/windows/wide_text.h"

namespace linefigs {

std::vector<std::string> commandLineArguments(int argc, char** argv) {
    int count = 0;
    wchar_t** wide = CommandLineToArgvW(GetCommandLineW(), &count);
    if (wide == nullptr) return {argv, argv + argc};
    std::vector<std::string> arguments;
    for (int i = 0; i < count; ++i)
        arguments.push_back(utf8Of(wide[i]));
    // One block holds the pointers and their strings, so one call frees both.
    LocalFree(wide);
    return arguments;
}

}  // namespace linefigs
