#pragma once

#include <filesystem>

namespace linefigs {

// Where a build and an install keep things, as configured.
struct DataPlaces {
    std::filesystem::path buildFolder;    // where the build tree's program is made
    std::filesystem::path sourceData;     // the source tree's data/
    std::filesystem::path dataFromBin;    // the data folder seen from the installed program's
    std::filesystem::path installedData;  // the data folder of the configured prefix
};

// The folder holding the str4.DAT that comes with the program at `program`:
// the source tree's data/ for the build tree's program, else the installed
// data folder beside the program (so a moved install names its own), else
// the configured one.
std::filesystem::path bundledDataFolderFor(const std::filesystem::path& program,
                                           const DataPlaces& places);

// The same for this program, as this build was configured.
std::filesystem::path bundledDataFolder();

}  // namespace linefigs
