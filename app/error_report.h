#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace linefigs {

// "<message> at address XXXX:YYYY" with both numbers as four upper-case hex digits.
std::string errorReport(std::string_view message, std::uint16_t step, std::uint16_t service);

}  // namespace linefigs
