/*
 * Finds the data folder that belongs to a program file by trying the build tree, then the place
 * relative to the program, then the configured prefix.
 */
#include "host/launch/bundled_data.h"

#include <system_error>

#include "host/system/program_file.h"

namespace linefigs {

std::filesystem::path bundledDataFolderFor(const std::filesystem::path& program,
                                           const DataPlaces& places) {
    namespace fs = std::filesystem;
    if (program.empty()) return places.installedData;
    std::error_code error;
    // With an error code, equivalent returns false for a build folder that no longer exists, so an
    // installed program passes on to the next place.
    if (fs::equivalent(program.parent_path(), places.buildFolder, error)) return places.sourceData;
    fs::path beside = (program.parent_path() / places.dataFromBin).lexically_normal();
    if (fs::exists(beside / "str4.DAT", error)) return beside;
    return places.installedData;
}

std::filesystem::path bundledDataFolder() {
    std::error_code error;
    const std::filesystem::path program = runningProgramFile(error);
    // An unknown program path is passed as empty, which selects the configured folder.
    return bundledDataFolderFor(error ? std::filesystem::path() : program,
                                {LINEFIGS_BUILD_DIR, LINEFIGS_SOURCE_DATA_DIR,
                                 LINEFIGS_DATA_DIR_FROM_BIN, LINEFIGS_DATA_DIR});
}

}  // namespace linefigs
