#include "screen/row_runs.h"

#include <cstddef>
#include <cstring>

namespace linefigs {

// The line's pixel k lies in row floor((floor(D / 2) + k d) / D), D = across
// and d = down. Row j therefore starts at k = ceil((j D - floor(D / 2)) / d),
// and every row but the first and the last holds D / d or D / d + 1 pixels;
// which of the two is decided by a second error term, one step per row.

namespace {

// N bytes of `pattern` at `at`; memcpy of a fixed size is one unaligned store.
template <int N>
void storeBytes(std::uint8_t* at, std::uint64_t pattern) {
    if constexpr (N == 16) {
        std::memcpy(at, &pattern, 8);
        std::memcpy(at + 8, &pattern, 8);
    } else {
        std::memcpy(at, &pattern, N);
    }
}

struct MiddleRows {
    int count;      // rows between the first and the last
    int shortRun;   // D / d; a run is this long or one longer
    int remainder;  // D % d, taken from the row error term each row
    int down;       // d, given back to it when it goes below 0
    int error;      // the row error term of the first middle row
    long rowStep;
};

// A run of N to 2N pixels is two stores of N bytes, one from each end, which
// overlap in the middle, so a row costs the same whatever its run's length.
// With StepX > 0 `cursor` is the run's first pixel; otherwise the run goes
// leftwards and ends just before `cursor`.
template <int StepX, int N>
void fillMiddleRows(std::uint8_t* cursor, MiddleRows rows, std::uint64_t pattern) {
    int error = rows.error;
    for (int row = rows.count; row > 0; --row) {
        const int lowered = error - rows.remainder;
        const bool longer = lowered < 0;
        error = longer ? lowered + rows.down : lowered;
        const int run = rows.shortRun + longer;
        if constexpr (StepX > 0) {
            storeBytes<N>(cursor, pattern);
            storeBytes<N>(cursor + run - N, pattern);
            cursor += run + rows.rowStep;
        } else {
            std::uint8_t* const runStart = cursor - run;
            storeBytes<N>(runStart, pattern);
            storeBytes<N>(cursor - N, pattern);
            cursor = runStart + rows.rowStep;
        }
    }
}

// Runs of 32 pixels and more are few per line, and memset does them well;
// `cursor` as above.
template <int StepX>
void fillLongMiddleRows(std::uint8_t* cursor, MiddleRows rows, std::uint8_t colour) {
    int error = rows.error;
    for (int row = rows.count; row > 0; --row) {
        const int lowered = error - rows.remainder;
        const bool longer = lowered < 0;
        error = longer ? lowered + rows.down : lowered;
        const int run = rows.shortRun + longer;
        if constexpr (StepX > 0) {
            std::memset(cursor, colour, static_cast<std::size_t>(run));
            cursor += run + rows.rowStep;
        } else {
            std::memset(cursor - run, colour, static_cast<std::size_t>(run));
            cursor += rows.rowStep - run;
        }
    }
}

// The run of `length` pixels from `at` on in the direction StepX.
template <int StepX>
void fillRun(std::uint8_t* at, int length, std::uint8_t colour) {
    std::memset(StepX > 0 ? at : at - length + 1, colour, static_cast<std::size_t>(length));
}

template <int StepX>
void fillRuns(std::uint8_t* first, int across, int down, long rowStep, std::uint8_t colour) {
    // The first and last rows hold what the halfway start of the error term
    // leaves them, which may be shorter than the rest.
    const int half = across / 2;
    const int firstRun = (across - half + down - 1) / down;
    const int lastRun = 1 + half / down;
    fillRun<StepX>(first, firstRun, colour);
    fillRun<StepX>(first + StepX * (across + 1 - lastRun) + rowStep * down, lastRun, colour);
    if (down == 1) return;

    const MiddleRows rows{.count = down - 1,
                          .shortRun = across / down,
                          .remainder = across % down,
                          .down = down,
                          .error = firstRun * down - (across - half),
                          .rowStep = rowStep};
    std::uint8_t* const second = first + StepX * firstRun + rowStep;
    std::uint8_t* const cursor = StepX > 0 ? second : second + 1;
    const std::uint64_t pattern = 0x0101010101010101u * colour;
    // Every run holds shortRun or shortRun + 1 pixels, so the width of the
    // stores is chosen once for the whole line.
    if (rows.shortRun >= 32) {
        fillLongMiddleRows<StepX>(cursor, rows, colour);
    } else if (rows.shortRun >= 16) {
        fillMiddleRows<StepX, 16>(cursor, rows, pattern);
    } else if (rows.shortRun >= 8) {
        fillMiddleRows<StepX, 8>(cursor, rows, pattern);
    } else if (rows.shortRun >= 4) {
        fillMiddleRows<StepX, 4>(cursor, rows, pattern);
    } else {
        fillMiddleRows<StepX, 2>(cursor, rows, pattern);
    }
}

}  // namespace

void fillRowRuns(std::uint8_t* first, int stepX, int across, int down, long rowStep,
                 std::uint8_t colour) {
    if (stepX > 0) {
        fillRuns<1>(first, across, down, rowStep, colour);
    } else {
        fillRuns<-1>(first, across, down, rowStep, colour);
    }
}

}  // namespace linefigs
