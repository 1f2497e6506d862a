#pragma once

#include <cstdint>

namespace linefigs {

// Stable numbers of the program's steps: the first half of an error's reported
// location, so a report tells which step's service call failed. The start-up
// numbers are its step numbers.
enum class ProgramLocation : std::uint16_t {
    None = 0x0000,
    Seeding = 0x0001,
    ModeSwitch = 0x0002,
    LoadingMessage = 0x0003,
    Loading = 0x0004,
    SchemeTable = 0x0005,
    MenuScreen = 0x0010,
    SelectionWait = 0x0011,
    MenuClear = 0x0012,
    Dispatch = 0x0020,
    FigureStart = 0x0021,
    DrawPass = 0x0022,
    FirstPause = 0x0023,
    ErasePass = 0x0024,
    ClosingPause = 0x0025,
    Ending = 0x0030,
    Closing = 0x0031,
};

}  // namespace linefigs
