#pragma once

#include <string_view>

#include "app/coordinate_set.h"

namespace linefigs {

class FileTable;

inline constexpr const char* coordinateFileName = "str4.DAT";
// The file number the coordinate file is read under.
inline constexpr int coordinateFileNumber = 1;
// The values a coordinate file must hold: 360 records of four.
inline constexpr int valuesPerRecord = 4;

// Reads the 1440 values of "str4.DAT", or of the file `name`, as file 1 into
// a coordinate set; every failure is a RunTimeError and no partial set is
// returned.
CoordinateSet loadCoordinates(FileTable& files, std::string_view name = coordinateFileName);

}  // namespace linefigs
