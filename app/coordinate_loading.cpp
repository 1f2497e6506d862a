/*
 * Reads the coordinate file record by record into a CoordinateSet: each group of four numbers
 * fills one index of XA, XB, YA and YB, in that order.
 */
#include "app/coordinate_loading.h"

#include <array>
#include <cstdint>

#include "support/file_table.h"

namespace linefigs {

CoordinateSet loadCoordinates(FileTable& files, std::string_view name) {
    CoordinateSet set;
    files.openInput(coordinateFileNumber, name);
    std::array<std::int16_t, valuesPerRecord> record{};
    for (int i = 0; i < CoordinateSet::size; ++i) {
        // The same buffer serves every record, so its values are copied out before the next read.
        files.readIntegers(coordinateFileNumber, record);
        set.XA[i] = record[0];
        set.XB[i] = record[1];
        set.YA[i] = record[2];
        set.YB[i] = record[3];
    }
    files.closeFile(coordinateFileNumber);
    return set;
}

}  // namespace linefigs
