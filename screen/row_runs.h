#pragma once

#include <cstdint>

namespace linefigs {

// Sets the pixels of a shallow line a whole row's run at a time. `first` is
// the start pixel; the line moves `across` columns, at least twice `down`
// rows (which is at least 1), in the direction `stepX` (+1 or -1), and
// `rowStep` bytes from one row to the next.
void fillRowRuns(std::uint8_t* first, int stepX, int across, int down, long rowStep,
                 std::uint8_t colour);

}  // namespace linefigs
