/*
 * Builds the text of a run-time error report, with the step number and service number in
 * fixed-width hex.
 */
#include "app/error_report.h"

namespace linefigs {

namespace {
void appendHex4(std::string& out, std::uint16_t value) {
    constexpr const char* digits = "0123456789ABCDEF";
    // Starts at the top four bits and keeps leading zeros: 0x0040 gives 0, 0, 4, 0.
    for (int shift = 12; shift >= 0; shift -= 4)
        out += digits[(value >> shift) & 0xF];
}
}  // namespace

std::string errorReport(std::string_view message, std::uint16_t step, std::uint16_t service) {
    std::string report(message);
    report += " at address ";
    appendHex4(report, step);
    report += ':';
    appendHex4(report, service);
    return report;
}

}  // namespace linefigs
