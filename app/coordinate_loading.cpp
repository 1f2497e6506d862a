#include "app/coordinate_loading.h"

#include <array>
#include <cstdint>

#include "support/file_table.h"

namespace linefigs {

namespace {
constexpr int coordinateFile = 1;
}

CoordinateSet loadCoordinates(FileTable& files) {
    CoordinateSet set;
    files.openInput(coordinateFile, coordinateFileName);
    std::array<std::int16_t, 4> record{};
    for (int i = 0; i < CoordinateSet::size; ++i) {
        files.readIntegers(coordinateFile, record);
        set.XA[i] = record[0];
        set.XB[i] = record[1];
        set.YA[i] = record[2];
        set.YB[i] = record[3];
    }
    files.closeFile(coordinateFile);
    return set;
}

}  // namespace linefigs
