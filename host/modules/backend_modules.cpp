#include "host/modules/backend_modules.h"

#include <dlfcn.h>

#include "host/modules/module_file.h"
#include "host/system/program_file.h"

#include <filesystem>
#include <system_error>
#include <vector>

namespace linefigs {

namespace {
struct ModuleNames {
    const char* file;
    const char* entry;
    // Whether this build made the module; one it left out may still come
    // from elsewhere (a package of its own), so it is looked for all the same.
    bool built;
    const char* option;
};

ModuleNames namesOf(BackendModule module) {
    switch (module) {
        case BackendModule::Window:
            return {"linefigs-window.so", "linefigs_make_window_backend", LINEFIGS_WINDOW_BUILT,
                    "LINEFIGS_WINDOW"};
        case BackendModule::Screensaver:
            return {"linefigs-window.so", "linefigs_make_screensaver_backend",
                    LINEFIGS_WINDOW_BUILT, "LINEFIGS_WINDOW"};
        case BackendModule::Terminal:
            return {"linefigs-terminal.so", "linefigs_make_terminal_backend",
                    LINEFIGS_TERMINAL_BUILT, "LINEFIGS_TERMINAL"};
    }
    return {"", "", false, ""};
}

std::string folderList(const std::vector<std::filesystem::path>& folders) {
    std::string text;
    for (std::size_t i = 0; i < folders.size(); ++i) {
        if (i > 0) text += i + 1 == folders.size() ? " or " : ", ";
        text += folders[i].string();
    }
    return text;
}

std::string dlError(const std::string& fallback) {
    const char* why = dlerror();
    return why != nullptr ? why : fallback;
}

// The module in the first folder that has a file of its name; only that one
// is tried, so a broken module is reported rather than passed over for
// another build's. Its file is checked whole and its stamp read before it is
// loaded, so nothing of a module from another build ever runs; loading binds
// every symbol at once, so what is still wrong fails here, not mid-run.
void* openModule(const char* file, std::string& loadError, bool& missing) {
    missing = false;
    std::error_code error;
    const std::filesystem::path program = runningProgramFile(error);
    if (error) {
        loadError =
            std::string(file) + ": cannot find the running program (" + error.message() + ")";
        return nullptr;
    }
    const std::vector<std::filesystem::path> folders =
        moduleFolders(program.parent_path(), LINEFIGS_BUILD_DIR, LINEFIGS_MODULE_DIR_FROM_BIN);
    for (const std::filesystem::path& folder : folders) {
        const std::filesystem::path path = folder / file;
        if (!std::filesystem::exists(path, error)) continue;
        const ModuleFile module = inspectModuleFile(path);
        if (!module.problem.empty()) {
            loadError = path.string() + ": " + module.problem;
        } else if (module.stamp.empty()) {
            loadError = path.string() + ": no version stamp, so not a module of this linefigs";
        } else if (module.stamp != LINEFIGS_MODULE_STAMP) {
            loadError = path.string() + ": built for " + module.stamp + ", not for this " +
                        LINEFIGS_MODULE_STAMP;
        } else if (void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL)) {
            return handle;
        } else {
            loadError = dlError(path.string() + ": cannot be loaded");
        }
        return nullptr;
    }
    loadError = std::string(file) + ": not found in " + folderList(folders);
    missing = true;
    return nullptr;
}
}  // namespace

std::vector<std::filesystem::path> moduleFolders(
    const std::filesystem::path& programFolder, const std::filesystem::path& buildFolder,
    const std::filesystem::path& relativeModuleFolder) {
    std::error_code error;
    if (std::filesystem::equivalent(programFolder, buildFolder, error)) return {programFolder};
    return {programFolder, (programFolder / relativeModuleFolder).lexically_normal()};
}

std::unique_ptr<Backend> loadBackend(BackendModule module, const HostOptions& options,
                                     Screen& screen, Keyboard& keyboard, std::string& loadError,
                                     bool* missing) {
    loadError.clear();
    const ModuleNames names = namesOf(module);
    // Never closed: the backend's code stays in use until the program ends.
    bool notThere = false;
    void* handle = openModule(names.file, loadError, notThere);
    if (missing != nullptr) *missing = notThere;
    if (notThere && !names.built) {
        loadError += std::string(" (this linefigs was built without it: ") + names.option + "=OFF)";
    }
    if (handle == nullptr) return nullptr;
    void* symbol = dlsym(handle, names.entry);
    if (symbol == nullptr) {
        loadError = dlError(std::string(names.file) + ": " + names.entry + " not found");
        dlclose(handle);
        return nullptr;
    }
    const auto entry = reinterpret_cast<BackendModuleEntry>(symbol);
    return std::unique_ptr<Backend>(entry(&options, &screen, &keyboard));
}

}  // namespace linefigs
