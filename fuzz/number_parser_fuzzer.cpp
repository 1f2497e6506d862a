// Feeds arbitrary text to the number syntax and checks what must always hold.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "support/number_parser.h"
#include "support/numeric_rules.h"
#include "support/run_time_error.h"

namespace linefigs {

namespace {

// The value, or nothing after "Overflow"; any other error is a fault.
std::optional<double> parsed(std::string_view text) {
    try {
        return parseNumber(text);
    } catch (const RunTimeError& error) {
        if (error.code() != errorCode::overflow) __builtin_trap();
        return std::nullopt;
    }
}

// The text up to its first zero byte with every blank taken out.
std::string withoutBlanks(std::string_view text) {
    std::string out;
    for (char c : text) {
        if (c == '\0') break;
        if (c != ' ' && c != '\t' && c != '\n') out.push_back(c);
    }
    return out;
}

bool allDigits(std::string_view text) {
    if (text.empty() || text.size() > 15) return false;
    for (char c : text) {
        if (c < '0' || c > '9') return false;
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const std::optional<double> value = parsed(text);

    // Blanks never change a number.
    if (parsed(withoutBlanks(text)) != value) __builtin_trap();
    if (!value) return 0;

    if (!std::isfinite(*value) || std::fabs(*value) >= 0x1p127) __builtin_trap();
    if (toNumber(text) != static_cast<float>(*value)) __builtin_trap();
    if (allDigits(text) && *value != static_cast<double>(std::stoull(std::string(text)))) {
        __builtin_trap();
    }
    try {
        const std::int16_t whole = roundHalfAway(*value);
        if (std::fabs(whole - *value) > 0.5) __builtin_trap();
    } catch (const RunTimeError& error) {
        if (error.code() != errorCode::overflow || std::fabs(*value) < 32767) __builtin_trap();
    }
    return 0;
}

}  // namespace linefigs
