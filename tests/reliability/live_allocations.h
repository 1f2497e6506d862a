#pragma once

#include <cstdint>

// Blocks taken with operator new and not yet given back, counted over the
// whole test binary (its operator new and delete are replaced).
std::int64_t liveAllocations();
