#pragma once

#include <cstdint>

namespace linefigs {

// Stable numbers of the program's steps: the first half of an error's reported
// location, so a report tells which step's service call failed. The start-up
// numbers are its step numbers.
enum class ProgramLocation : std::uint16_t {
    none = 0x0000,
    seeding = 0x0001,
    modeSwitch = 0x0002,
    loadingMessage = 0x0003,
    loading = 0x0004,
    schemeTable = 0x0005,
    menuScreen = 0x0010,
    selectionWait = 0x0011,
    menuClear = 0x0012,
    dispatch = 0x0020,
    figureStart = 0x0021,
    drawPass = 0x0022,
    firstPause = 0x0023,
    erasePass = 0x0024,
    closingPause = 0x0025,
    ending = 0x0030,
    closing = 0x0031,
};

}  // namespace linefigs
