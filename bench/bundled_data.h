#pragma once

#include <cstdint>
#include <filesystem>

#include "app/coordinate_set.h"
#include "app/figure_drawing.h"

namespace linefigs::bench {

// The first offsets a start at second 37 draws: a figure the program really shows.
inline constexpr FigureOffsets shownOffsets{358, 78, 320, 19, 159, 113};

// Whether data/str4.DAT of the source tree is there to load.
bool haveBundledData();

// The size of data/str4.DAT in bytes.
std::uintmax_t bundledDataSize();

// The coordinates of data/str4.DAT, loaded as the program loads them.
CoordinateSet loadBundled();

// The program opens the coordinate file by name in the current directory, so
// this makes the data folder the current one while it lives.
class InDataDirectory {
  public:
    InDataDirectory();
    ~InDataDirectory();
    InDataDirectory(const InDataDirectory&) = delete;
    InDataDirectory& operator=(const InDataDirectory&) = delete;

  private:
    std::filesystem::path previous_;
};

}  // namespace linefigs::bench
