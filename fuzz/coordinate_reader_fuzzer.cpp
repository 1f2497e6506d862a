// Reads arbitrary bytes as a coordinate file: the items it cuts must obey the
// separator rules, and the buffer size must not change what is read.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "support/input_file.h"
#include "support/item_scanner.h"
#include "support/number_parser.h"
#include "support/numeric_rules.h"
#include "support/run_time_error.h"

namespace linefigs {

namespace {

constexpr int valuesPerFile = 1440;

struct Reading {
    std::vector<std::string> items;
    std::vector<int> values;  // a value, or the error code that stopped it
};

Reading readAll(const std::uint8_t* data, std::size_t size, std::size_t bufferSize) {
    // fmemopen only reads here; it takes a non-const pointer all the same.
    std::FILE* stream = fmemopen(const_cast<std::uint8_t*>(data), size, "rb");
    if (!stream) __builtin_trap();
    InputFile file(1, stream, "fuzz.DAT", bufferSize);
    Reading reading;
    for (int i = 0; i < valuesPerFile; ++i) {
        std::string item;
        try {
            item = scanItem(file);
        } catch (const RunTimeError& error) {
            if (error.code() != errorCode::inputPastEnd) __builtin_trap();
            reading.values.push_back(-error.code());
            // The end stays the end.
            try {
                scanItem(file);
                __builtin_trap();
            } catch (const RunTimeError& again) {
                if (again.code() != errorCode::inputPastEnd) __builtin_trap();
            }
            break;
        }
        if (item.size() > maxItemLength) __builtin_trap();
        for (char c : item) {
            if (c == ',' || c == ' ' || c == '\r' || c == '\n' || c == '\0' || c == '\x1a') {
                __builtin_trap();
            }
        }
        try {
            reading.values.push_back(roundHalfAway(parseNumber(item)));
        } catch (const RunTimeError& error) {
            if (error.code() != errorCode::overflow) __builtin_trap();
            reading.values.push_back(-error.code());
        }
        reading.items.push_back(std::move(item));
    }
    return reading;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // A small buffer puts the separators across refills.
    const std::size_t smallBuffer = size > 0 ? 1 + data[0] % 7 : 1;
    const Reading streamed = readAll(data, size, smallBuffer);
    const Reading whole = readAll(data, size, InputFile::defaultBufferSize);
    if (streamed.items != whole.items || streamed.values != whole.values) __builtin_trap();
    return 0;
}

}  // namespace linefigs
