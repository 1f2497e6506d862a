#include "host/end_message.h"

#include "support/run_time_error.h"

std::string endMessage(const ProgramEnd& end) {
    if (end.kind != EndKind::error) return {};
    std::string line = "linefigs: " + end.report;
    if (end.detail == "str4.DAT" && end.report.starts_with(messageFor(errorCode::fileNotFound))) {
        // The usual slip after an install: starting away from the data.
        line += " (no str4.DAT here; try -C " LINEFIGS_DATA_DIR ")";
    } else if (!end.detail.empty()) {
        line += " (" + end.detail + ")";
    }
    line += '\n';
    return line;
}
