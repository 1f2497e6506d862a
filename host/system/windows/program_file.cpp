#include "host/system/program_file.h"

#include <windows.h>

#include <vector>

namespace linefigs {

std::filesystem::path runningProgramFile(std::error_code& error) {
    error.clear();
    // A path may be longer than MAX_PATH; the call says so by filling the buffer.
    std::vector<wchar_t> name(MAX_PATH);
    for (;;) {
        const DWORD length =
            GetModuleFileNameW(nullptr, name.data(), static_cast<DWORD>(name.size()));
        if (length == 0) {
            error.assign(static_cast<int>(GetLastError()), std::system_category());
            return {};
        }
        if (length < name.size()) return std::filesystem::path(std::wstring(name.data(), length));
        name.resize(name.size() * 2);
    }
}

}  // namespace linefigs
