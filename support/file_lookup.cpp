/*
 * Resolves a file name to an existing path, falling back to a search of its directory that ignores
 * letter case. The directory is listed only when the exact name is not found.
 */
#include "support/file_lookup.h"

#include <algorithm>
#include <string>
#include <system_error>

#include "support/path_text.h"

namespace linefigs {

namespace {
char lowerAscii(char c) {
    // Bytes outside A-Z stay as they are, so the match does not depend on the locale.
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

bool sameIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (lowerAscii(a[i]) != lowerAscii(b[i])) return false;
    }
    return true;
}
}  // namespace

std::vector<std::string> namesAlike(std::string_view name) {
    namespace fs = std::filesystem;
    std::vector<std::string> alike;
    if (name.empty()) return alike;
    const fs::path wanted = pathFromText(name);
    // A bare name has an empty parent path, which cannot be listed.
    const fs::path directory = wanted.has_parent_path() ? wanted.parent_path() : fs::path(".");
    const std::string leaf = textOfPath(wanted.filename());
    std::error_code error;
    fs::directory_iterator entries(directory, error);
    if (error) return alike;
    for (const fs::directory_iterator end; entries != end; entries.increment(error)) {
        if (error) return {};
        std::string candidate = textOfPath(entries->path().filename());
        if (sameIgnoringCase(candidate, leaf)) alike.push_back(std::move(candidate));
    }
    std::sort(alike.begin(), alike.end());
    return alike;
}

std::optional<std::filesystem::path> locateFile(std::string_view name) {
    namespace fs = std::filesystem;
    if (name.empty()) return std::nullopt;
    const fs::path wanted = pathFromText(name);
    std::error_code error;
    // An error here counts as not found, so the search still runs.
    if (fs::exists(wanted, error)) return wanted;
    const std::vector<std::string> alike = namesAlike(name);
    if (alike.empty()) return std::nullopt;
    // The matches are bare names, so the directory is put back: data/FIG.DAT matched by fig.dat
    // gives data/fig.dat.
    return wanted.has_parent_path() ? wanted.parent_path() / pathFromText(alike.front())
                                    : pathFromText(alike.front());
}

}  // namespace linefigs
