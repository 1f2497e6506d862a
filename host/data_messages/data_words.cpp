/*
 * Turns the facts gathered while reading the coordinate file into one-line English sentences.
 * Three entry points cover a failed reading, items that are not numbers, and file names that
 * differ only in letter case; each returns an empty string when its facts give nothing to tell.
 * They build on small helpers for counts, positions and items. File names pass through shownText
 * and item texts through quotedItem, so raw control bytes from either stay out of the line.
 */
#include "host/data_messages/data_words.h"

#include <cstdint>
#include <cstdio>

#include "app/coordinate_loading.h"
#include "app/coordinate_set.h"
#include "host/data_messages/shown_text.h"
#include "support/run_time_error.h"

namespace linefigs {

namespace {
// Widened before the multiplication, so the product is worked out in 64 bits. With 360 records of
// four it is 1440.
constexpr std::uint64_t valuesNeeded =
    static_cast<std::uint64_t>(CoordinateSet::size) * valuesPerRecord;
static_assert(valuesPerRecord == 4, "the words below say \"of four\"");
// Longer items are shown by their start; an item may hold 255 bytes.
constexpr std::size_t shownItemLength = 24;

std::string needed() {
    return std::to_string(valuesNeeded) + " are needed (" + std::to_string(CoordinateSet::size) +
           " records of four)";
}

std::string count(std::uint64_t n, const char* one, const char* many) {
    return std::to_string(n) + ' ' + (n == 1 ? one : many);
}

std::string place(const TextPosition& at) {
    return "line " + std::to_string(at.line) + ", column " + std::to_string(at.column);
}

// An empty item gets words of its own, since a bare pair of quotes would be easy to overlook.
std::string described(const ItemSeen& item) {
    if (item.text.empty()) return "an empty item at " + place(item.at);
    return quotedItem(item.text) + " at " + place(item.at);
}
}  // namespace

std::string quotedItem(std::string_view text) {
    std::string shown = "\"";
    // The cut counts raw bytes before escaping, so 24 control bytes can still grow to 96 shown
    // characters.
    const std::string_view start = text.substr(0, shownItemLength);
    for (const char c : start) {
        // Unsigned, because a plain char may be signed: byte 0xE9 would then be negative and print
        // as more than two hex digits.
        const auto byte = static_cast<unsigned char>(c);
        if (byte == '"' || byte == '\\') {
            shown += '\\';
            shown += c;
        } else if (byte == '\t') {
            shown += "\\t";
        } else if (byte == '\n') {
            shown += "\\n";
        } else if (byte < 32 || byte > 126) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\x%02X", byte);
            shown += escaped;
        } else {
            shown += c;
        }
    }
    shown += '"';
    // The size is given only when something was cut: a 30-byte item shows its first 24 bytes, then
    // (30 bytes).
    if (text.size() > start.size()) shown += " (" + std::to_string(text.size()) + " bytes)";
    return shown;
}

std::string dataFailureWords(const ReadingFacts& facts) {
    const std::string name = shownText(facts.fileName);
    switch (facts.failureCode) {
        case errorCode::inputPastEnd:
            // Tested before the empty case, so an ending at Ctrl-Z is named even when no number
            // came before it.
            if (facts.endedByCtrlZ) {
                return name + " ends at a Ctrl-Z byte (26) at " + place(facts.lastByte) +
                       ", after " + count(facts.values, "number", "numbers") + "; " + needed();
            }
            if (facts.empty) {
                return name + " is empty; " + std::to_string(valuesNeeded) +
                       " numbers are needed (" + std::to_string(CoordinateSet::size) +
                       " records of four)";
            }
            return name + " ends after " + count(facts.values, "number", "numbers") + " at line " +
                   std::to_string(facts.lastByte.line) + "; " + needed();
        case errorCode::overflow:
            // Without the item there is no position or number to name, and the optional must not
            // be dereferenced.
            if (!facts.failedItem) return {};
            return name + ": " + described(*facts.failedItem) + " (number " +
                   std::to_string(facts.failedItem->number) +
                   ") is out of range; values must round to -32768 ... 32767";
        case errorCode::fileNotFound:
            if (facts.openProblem == OpenProblem::Folder) return name + " is a folder, not a file";
            if (facts.openProblem == OpenProblem::NoPermission)
                return name + " is there, but this user may not read it (no permission)";
            return {};
        default:
            return {};
    }
}

std::string namesAlikeWords(const ReadingFacts& facts) {
    const std::vector<std::string>& alike = facts.namesAlike;
    // A single name has nothing to be confused with.
    if (alike.size() < 2) return {};
    std::string names;
    for (std::size_t i = 0; i < alike.size(); ++i) {
        // Three names join as "A, B and C": only the last one gets "and".
        if (i > 0) names += i + 1 == alike.size() ? " and " : ", ";
        names += shownText(alike[i]);
    }
    return names + " differ only in letter case; reading " + shownText(facts.fileName);
}

std::string notNumbersWords(const ReadingFacts& facts) {
    if (facts.notNumbers == 0 || !facts.firstNotNumber) return {};
    const ItemSeen& first = *facts.firstNotNumber;
    const std::string value = std::to_string(first.value);
    if (facts.notNumbers == 1) {
        return shownText(facts.fileName) + ": 1 item is not a number: " + described(first) +
               ", which reads as " + value;
    }
    return shownText(facts.fileName) + ": " + std::to_string(facts.notNumbers) +
           " items are not numbers; the first, " + described(first) + ", reads as " + value;
}

}  // namespace linefigs
