#include "host/launch/end_message.h"

#include "support/run_time_error.h"

namespace linefigs {

std::string endMessage(const ProgramEnd& end, const std::filesystem::path& dataFolder) {
    if (end.kind != EndKind::Error) return {};
    std::string line = "linefigs: " + end.report;
    if (end.detail == "str4.DAT" && end.report.starts_with(messageFor(errorCode::fileNotFound))) {
        // The usual slip: starting away from the data that came with the program.
        line += " (no str4.DAT here; try -C " + dataFolder.string() + ")";
    } else if (!end.detail.empty()) {
        line += " (" + end.detail + ")";
    }
    line += '\n';
    return line;
}

}  // namespace linefigs
