/*
 * Gives the benchmarks access to the coordinate file in the source tree, switching the current
 * directory while it is loaded.
 */
#include "bench/bundled_data.h"

#include "app/coordinate_loading.h"
#include "support/file_table.h"

namespace linefigs::bench {

namespace {
const std::filesystem::path dataDirectory = std::filesystem::path(LINEFIGS_SOURCE_DIR) / "data";
}  // namespace

bool haveBundledData() {
    return std::filesystem::exists(dataDirectory / coordinateFileName);
}

std::uintmax_t bundledDataSize() {
    return std::filesystem::file_size(dataDirectory / coordinateFileName);
}

CoordinateSet loadBundled() {
    // Must come before the load, which opens the file by its bare name; the old directory returns
    // when this goes out of scope.
    InDataDirectory here;
    FileTable files;
    return loadCoordinates(files);
}

InDataDirectory::InDataDirectory() : previous_(std::filesystem::current_path()) {
    std::filesystem::current_path(dataDirectory);
}

InDataDirectory::~InDataDirectory() {
    std::filesystem::current_path(previous_);
}

}  // namespace linefigs::bench
