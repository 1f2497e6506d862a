/*
 * Turns the text of option values into numbers, and gives nullopt unless the whole text fits.
 * Integers go through wholeNumber, clock fields through twoDigits on top of it, while fractional
 * and hexadecimal values run their own conversion with the same test that reading stopped exactly
 * at the end. A word such as "max" is matched before any number is read and becomes 0, a value the
 * range checks refuse when typed as a digit. The parsers share no state, so they can be called in
 * any order.
 */
#include "host/options/option_values.h"

#include <charconv>
#include <cstdlib>
#include <string>

namespace linefigs {

namespace {
// Above the fastest displays' rate a present would wait for a frame anyway.
constexpr int maxPresentRate = 240;

// Rests on from_chars, which skips no spaces and takes no leading plus: " 5", "+5" and "5x" all
// give nullopt, as does a number too large for the type. A minus passes for a signed Number but
// not for an unsigned one.
template <typename Number>
std::optional<Number> wholeNumber(std::string_view text) {
    Number value{};
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    if (text.empty() || error != std::errc{} || stop != end) return std::nullopt;
    return value;
}

// Two decimal digits: a sign would let "-2" through as a number.
std::optional<int> twoDigits(std::string_view text, int max) {
    const auto digit = [](char c) { return c >= '0' && c <= '9'; };
    if (text.size() != 2 || !digit(text[0]) || !digit(text[1])) return std::nullopt;
    const std::optional<int> value = wholeNumber<int>(text);
    // The bound is inclusive: with max 23, "23" is taken and "24" refused.
    if (!value || *value > max) return std::nullopt;
    return value;
}
}  // namespace

std::optional<double> parseSpeed(std::string_view text) {
    if (text == "max") return 0.0;
    double value = 0;
    const char* end = text.data() + text.size();
#if defined(__cpp_lib_to_chars)
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    if (text.empty() || error != std::errc{} || stop != end) return std::nullopt;
#else
    // Without from_chars for floating point (emscripten's library): the
    // characters from_chars takes, read in the C locale, which such a build keeps.
    if (text.empty() || text[0] == '+' ||
        text.find_first_not_of("0123456789.eE+-") != std::string_view::npos) {
        return std::nullopt;
    }
    // strtod needs a terminating zero, which a string_view does not promise.
    const std::string copy(text);
    char* stop = nullptr;
    value = std::strtod(copy.c_str(), &stop);
    // Reading "1e" stops after the 1, so a half-written exponent is refused here.
    if (stop != copy.c_str() + copy.size()) return std::nullopt;
    static_cast<void>(end);
#endif
    // Put as a negated range so that NaN, which from_chars can read and which fails both
    // comparisons, is refused too.
    if (!(value >= 0.25 && value <= 20)) return std::nullopt;
    return value;
}

std::optional<double> parsePresentRate(std::string_view text) {
    if (text == "display") return 0.0;
    const std::optional<int> rate = wholeNumber<int>(text);
    // Looking at text[0] is fine here, as a number was read and the text cannot be empty.
    if (!rate || text[0] == '+' || *rate < 1 || *rate > maxPresentRate) return std::nullopt;
    return *rate;
}

std::optional<std::uint64_t> parseWholeNumber(std::string_view text) {
    return wholeNumber<std::uint64_t>(text);
}

std::optional<TimeOfDay> parseTimeOfDay(std::string_view text) {
    // The length is tested first, as the two colon positions are read right after it.
    if (text.size() < 8 || text[2] != ':' || text[5] != ':') return std::nullopt;
    const std::optional<int> hours = twoDigits(text.substr(0, 2), 23);
    const std::optional<int> minutes = twoDigits(text.substr(3, 2), 59);
    const std::optional<int> seconds = twoDigits(text.substr(6, 2), 59);
    if (!hours || !minutes || !seconds) return std::nullopt;
    TimeOfDay time{*hours, *minutes, *seconds, 0};
    if (text.size() == 8) return time;

    const std::string_view fraction = text.substr(9);
    if (text[8] != '.' || fraction.empty() || fraction.size() > 2) return std::nullopt;
    const std::optional<int> digits = wholeNumber<int>(fraction);
    // The int reading takes a minus, so "12:00:00.-5" would otherwise yield negative hundredths.
    if (!digits || fraction[0] == '+' || fraction[0] == '-') return std::nullopt;
    // One digit counts tenths: ".5" gives 50 hundredths, ".05" gives 5.
    time.hundredths = fraction.size() == 1 ? *digits * 10 : *digits;
    return time;
}

std::optional<std::uint64_t> parseWindowId(std::string_view text) {
    int base = 10;
    // from_chars does not take the prefix even in base 16, so it is cut off: "0x1f" is read as
    // "1f" and gives 31. A bare "0x" is too short, stays decimal and fails at the x.
    if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
        text.remove_prefix(2);
        base = 16;
    }
    std::uint64_t id = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, id, base);
    if (text.empty() || error != std::errc{} || stop != end || id == 0) return std::nullopt;
    return id;
}

}  // namespace linefigs
