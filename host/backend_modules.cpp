#include "host/backend_modules.h"

#include <dlfcn.h>

#include <filesystem>
#include <system_error>
#include <vector>

namespace {
struct ModuleNames {
    const char* file;
    const char* entry;
};

ModuleNames namesOf(BackendModule module) {
    switch (module) {
        case BackendModule::window:
            return {"linefigs-window.so", "linefigs_make_window_backend"};
        case BackendModule::screensaver:
            return {"linefigs-window.so", "linefigs_make_screensaver_backend"};
        case BackendModule::terminal:
            return {"linefigs-terminal.so", "linefigs_make_terminal_backend"};
    }
    return {"", ""};
}

// The build tree keeps the modules beside the program; an install keeps them
// in its module folder, found relative to the program first so that an
// installed tree still works after it is moved.
std::vector<std::filesystem::path> moduleFolders() {
    std::vector<std::filesystem::path> folders;
    std::error_code error;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    if (!error) {
        folders.push_back(program.parent_path());
        folders.push_back(
            (program.parent_path() / LINEFIGS_MODULE_DIR_FROM_BIN).lexically_normal());
    }
    folders.emplace_back(LINEFIGS_MODULE_DIR);
    return folders;
}

// The first module of that name that loads. Loading binds every symbol at once,
// so a module built against another program fails here rather than mid-run.
// A module that is there but does not load (its libraries are missing) gives
// the reason; else the last folder's "not found" does.
void* openModule(const char* file, std::string& loadError) {
    std::string firstFailure;
    for (const std::filesystem::path& folder : moduleFolders()) {
        const std::filesystem::path path = folder / file;
        void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (handle != nullptr) {
            loadError.clear();
            return handle;
        }
        const char* why = dlerror();
        loadError = why != nullptr ? why : path.string() + ": cannot be loaded";
        std::error_code error;
        if (firstFailure.empty() && std::filesystem::exists(path, error)) firstFailure = loadError;
    }
    if (!firstFailure.empty()) loadError = firstFailure;
    return nullptr;
}
}  // namespace

std::unique_ptr<Backend> loadBackend(BackendModule module, const HostOptions& options,
                                     Screen& screen, Keyboard& keyboard, std::string& loadError) {
    loadError.clear();
    const ModuleNames names = namesOf(module);
    // Never closed: the backend's code stays in use until the program ends.
    void* handle = openModule(names.file, loadError);
    if (handle == nullptr) return nullptr;
    void* symbol = dlsym(handle, names.entry);
    if (symbol == nullptr) {
        const char* why = dlerror();
        loadError = why != nullptr ? why : std::string(names.entry) + " not found";
        return nullptr;
    }
    const auto entry = reinterpret_cast<BackendModuleEntry>(symbol);
    return std::unique_ptr<Backend>(entry(&options, &screen, &keyboard));
}
