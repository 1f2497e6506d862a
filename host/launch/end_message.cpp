#include "host/launch/end_message.h"

#include "host/data_messages/data_words.h"
#include "host/data_messages/shown_text.h"
#include "support/path_text.h"
#include "support/run_time_error.h"

namespace linefigs {

std::string endMessage(const ProgramEnd& end, const std::filesystem::path& dataFolder) {
    if (end.kind != EndKind::Error) return {};
    std::string line = "linefigs: " + end.report;
    const bool missing = !end.data || end.data->openProblem == OpenProblem::Missing;
    if (end.detail == "str4.DAT" && missing &&
        end.report.starts_with(messageFor(errorCode::fileNotFound))) {
        // The usual slip: starting away from the data that came with the program.
        line += dataFolder.empty() ? std::string(" (no str4.DAT here)")
                                   : " (no str4.DAT here; try -C " + textOfPath(dataFolder) + ")";
    } else if (!end.detail.empty()) {
        line += " (" + shownText(end.detail) + ")";
    }
    line += '\n';
    // Plain words beside the report: what was wrong with the data, and where.
    if (end.data && end.data->failureCode != 0) {
        // Items that were not numbers were told when the data loaded; a run
        // that ends while loading tells them here.
        for (const std::string& words : {namesAlikeWords(*end.data), notNumbersWords(*end.data),
                                         dataFailureWords(*end.data)}) {
            if (!words.empty()) line += "linefigs: " + words + '\n';
        }
    }
    return line;
}

}  // namespace linefigs
