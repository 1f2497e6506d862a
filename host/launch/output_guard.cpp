/*
 * Compares the output files named in the options with the coordinate file and returns a refusal
 * for the first match, in the order of the table.
 */
#include "host/launch/output_guard.h"

#include <system_error>
#include <utility>

#include "host/data_messages/shown_text.h"
#include "host/options/options.h"

namespace linefigs {

std::string outputOverData(const HostOptions& options, const std::filesystem::path& dataFile) {
    if (dataFile.empty()) return {};
    const std::pair<const char*, const std::string*> outputs[] = {
        {"--screenshot", &options.screenshot},
        {"--record", &options.record},
        {"--svg", &options.svg},
    };
    for (const auto& [option, name] : outputs) {
        if (name->empty()) continue;
        // The same file by its device and inode, whatever path leads there.
        std::error_code error;
        // Given an error code, equivalent() returns false rather than throwing for an output that
        // does not exist yet.
        if (std::filesystem::equivalent(*name, dataFile, error)) {
            return std::string(option) + " " + shownText(*name) +
                   " is the coordinate file this run reads; name another file";
        }
    }
    return {};
}

}  // namespace linefigs
