#pragma once

#include <cstdint>

namespace linefigs {

// Blocks taken with operator new and not yet given back, counted over the
// whole test binary (its operator new and delete are replaced).
std::int64_t liveAllocations();

}  // namespace linefigs
