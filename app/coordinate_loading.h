#pragma once

#include "app/coordinate_set.h"

namespace linefigs {

class FileTable;

inline constexpr const char* coordinateFileName = "str4.DAT";

// Reads the 1440 values of "str4.DAT" (file 1) into a coordinate set; every
// failure is a RunTimeError and no partial set is returned.
CoordinateSet loadCoordinates(FileTable& files);

}  // namespace linefigs
