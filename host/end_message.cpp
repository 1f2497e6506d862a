#include "host/end_message.h"

std::string endMessage(const ProgramEnd& end) {
    if (end.kind != EndKind::error) return {};
    std::string line = "linefigs: " + end.report;
    if (!end.detail.empty()) line += " (" + end.detail + ")";
    line += '\n';
    return line;
}
