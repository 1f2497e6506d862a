#pragma once

#include <cstdint>

namespace linefigs {

// The run-time error for a failed open, from the errno it left: a device that
// is not there or not ready is "Disk not Ready" (71), an I/O error "Disk Media
// Error" (72), and anything else (missing, no permission, ...) "File not found" (53).
std::uint8_t openFailureCode(int errorNumber);

// The run-time error for a failed read: "Disk not Ready" (71) for a device
// that is not there or not ready, "Disk Media Error" (72) for anything else.
std::uint8_t readFailureCode(int errorNumber);

}  // namespace linefigs
