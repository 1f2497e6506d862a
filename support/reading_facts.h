#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace linefigs {

// Where a byte stands in a text file as an editor counts it: lines from 1,
// ended by CR LF, LF or CR alike; columns from 1.
struct TextPosition {
    std::uint64_t line = 1;
    std::uint64_t column = 1;
};

// One item as the reader met it.
struct ItemSeen {
    std::uint64_t number = 0;  // counting items from 1
    TextPosition at;           // its first byte (a separator, for an empty item)
    std::string text;
    std::int16_t value = 0;  // what it read as
};

// Why a file could not be opened, in the words a user needs.
enum class OpenProblem : std::uint8_t {
    None,
    Missing,       // no entry of that name, nor one alike but for letter case
    Folder,        // a folder of that name
    NoPermission,  // there, but not to be read by this user
    Other,         // any other failure; the report's code tells which
};

// What reading one file found, for the words a user gets beside the
// system's report; the reading itself goes on as the rules say.
struct ReadingFacts {
    std::string fileName;  // the name read: the one asked for, or the entry alike but for case
    // When the name asked for is not there but several entries match it but
    // for letter case: all of them, the one read first.
    std::vector<std::string> namesAlike;
    OpenProblem openProblem = OpenProblem::None;
    std::uint64_t values = 0;  // items read and converted
    // Items whose text is not one number and nothing else (read as what they
    // begin with, or 0), and the first of them.
    std::uint64_t notNumbers = 0;
    std::optional<ItemSeen> firstNotNumber;

    // How the reading failed: the error's code, 0 while it has not.
    std::uint8_t failureCode = 0;
    std::optional<ItemSeen> failedItem;  // the item that did not convert
    bool empty = true;                   // no byte of data came at all
    bool endedByCtrlZ = false;           // a byte 26 ended the data
    TextPosition lastByte;               // of the data, or of the byte 26
};

}  // namespace linefigs
