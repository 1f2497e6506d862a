/*
 * Settles which coordinate file a run reads, then turns that choice into a path. An empty
 * DataChoice::file stands for a lookup by locateFile(), so both functions count on the same
 * current directory.
 */
#include "host/launch/data_choice.h"

#include <system_error>

#include "app/coordinate_loading.h"
#include "host/options/options.h"
#include "support/file_lookup.h"
#include "support/path_text.h"

namespace linefigs {

DataChoice chooseDataFile(const HostOptions& options, const std::filesystem::path& bundledFolder) {
    if (!options.dataFile.empty()) return {options.dataFile, {}};
    if (!options.directory.empty() || locateFile(coordinateFileName)) return {};
    std::error_code error;
    const std::filesystem::path bundled = bundledFolder / coordinateFileName;
    // Given an error code, is_regular_file() answers false instead of throwing when the path
    // cannot be examined.
    if (bundledFolder.empty() || !std::filesystem::is_regular_file(bundled, error)) return {};
    return {textOfPath(bundled),
            "no str4.DAT in this folder; reading the one that came with linefigs, " +
                textOfPath(bundled)};
}

std::filesystem::path dataFileRead(const DataChoice& choice) {
    if (!choice.file.empty()) return choice.file;
    return locateFile(coordinateFileName).value_or(std::filesystem::path{});
}

}  // namespace linefigs
