#include "support/number_parser.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "support/run_time_error.h"

namespace linefigs {

namespace {

// Past this the mantissa takes no more digits, so that ten times it plus a
// digit still fits in 64 bits.
constexpr std::uint64_t mantissaCap = 6553ull << 48;
constexpr int exponentCap = 32767;
constexpr int largestExponent = 38;
constexpr int smallestExponent = -55;
// Digits move the exponent no further than this, far past both limits, so
// that a text of any length cannot overflow the count.
constexpr int digitExponentLimit = 1 << 20;
// Numbers keep the range of the old eight-byte format: below about 1.7E+38.
const double numberLimit = std::ldexp(1.0, 127);

// Hands out the characters of the text as the parser sees them: blanks
// skipped, letters in upper case, and a byte 0 taken as the end.
class Cursor {
  public:
    explicit Cursor(std::string_view text) : text_(text) {}

    // The next significant character, or 0 at the end.
    char peek() {
        while (pos_ < text_.size()) {
            const char c = text_[pos_];
            if (c == ' ' || c == '\t' || c == '\n') {
                ++pos_;
                continue;
            }
            if (c == '\0') {
                pos_ = text_.size();
                break;
            }
            return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
        }
        return '\0';
    }
    void take() { ++pos_; }

  private:
    std::string_view text_;
    std::size_t pos_ = 0;
};

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

[[noreturn]] void overflow() {
    raiseError(errorCode::overflow, ServiceId::ParseNumber);
}

// Step after the digits: a type mark ends the number, E or D reads an
// exponent; returns the exponent to add.
int readEnding(Cursor& in) {
    const char c = in.peek();
    if (c == '%' || c == '#' || c == '!') {
        in.take();
        return 0;
    }
    if (c != 'E' && c != 'D') return 0;
    in.take();
    bool negative = false;
    if (in.peek() == '-') {
        negative = true;
        in.take();
    } else if (in.peek() == '+') {
        in.take();
    }
    int value = 0;
    while (isDigit(in.peek())) {
        value = value * 10 + (in.peek() - '0');
        if (value > exponentCap) value = exponentCap;
        in.take();
    }
    return negative ? -value : value;
}

// mantissa x 10^exponent, with the exponent limits of the number format.
double scale(std::uint64_t mantissa, int exponent, bool negative) {
    if (exponent > largestExponent) overflow();
    if (exponent < smallestExponent || mantissa == 0) return 0.0;
    // Both factors exact in a double: one multiplication or division rounds
    // correctly, which covers every ordinary coordinate.
    constexpr std::uint64_t exactMantissa = std::uint64_t{1} << 53;
    constexpr int exactPowers = 22;
    if (mantissa <= exactMantissa && exponent >= -exactPowers && exponent <= exactPowers) {
        static constexpr double powers[exactPowers + 1] = {
            1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
            1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
        const auto m = static_cast<double>(mantissa);
        const double value = exponent >= 0 ? m * powers[exponent] : m / powers[-exponent];
        return negative ? -value : value;
    }
    // Otherwise the decimal text goes through from_chars, which rounds it correctly.
    char decimal[48];
    const int length = std::snprintf(decimal, sizeof decimal, "%llue%d",
                                     static_cast<unsigned long long>(mantissa), exponent);
    double value = 0.0;
#if defined(__cpp_lib_to_chars)
    std::from_chars(decimal, decimal + length, value);
#else
    // Standard libraries without from_chars for floating point (emscripten's):
    // the text has no decimal point, so no locale can change how it reads.
    static_cast<void>(length);
    value = std::strtod(decimal, nullptr);
#endif
    if (value >= numberLimit) overflow();
    return negative ? -value : value;
}

int digitValue(char c, int radix) {
    int d = -1;
    if (isDigit(c)) d = c - '0';
    if (c >= 'A' && c <= 'F') d = c - 'A' + 10;
    return d < radix ? d : -1;
}

// After "&": hexadecimal after H, octal after O or straight away.
double parseRadix(Cursor& in, bool& anyDigit) {
    int radix = 8;
    if (in.peek() == 'H') {
        radix = 16;
        in.take();
    } else if (in.peek() == 'O') {
        in.take();
    }
    const unsigned shift = radix == 16 ? 4 : 3;
    const std::uint32_t lostBits = radix == 16 ? 0xF000 : 0xE000;
    std::uint32_t pattern = 0;
    for (int d = digitValue(in.peek(), radix); d >= 0; d = digitValue(in.peek(), radix)) {
        if (pattern & lostBits) overflow();
        pattern = (pattern << shift) | static_cast<std::uint32_t>(d);
        anyDigit = true;
        in.take();
    }
    const int exponent = readEnding(in);
    const int value =
        pattern >= 0x8000 ? static_cast<int>(pattern) - 0x10000 : static_cast<int>(pattern);
    const auto magnitude = static_cast<std::uint64_t>(value < 0 ? -value : value);
    return scale(magnitude, exponent, value < 0);
}

}  // namespace

NumberReading readNumber(std::string_view text) {
    Cursor in(text);
    NumberReading reading;
    bool anyDigit = false;
    if (in.peek() == '&') {
        in.take();
        reading.value = parseRadix(in, anyDigit);
        reading.wholeText = anyDigit && in.peek() == '\0';
        return reading;
    }
    bool negative = false;
    if (in.peek() == '-') {
        negative = true;
        in.take();
    } else if (in.peek() == '+') {
        in.take();
    }
    std::uint64_t mantissa = 0;
    int exponent = 0;
    bool seenPoint = false;
    for (char c = in.peek(); isDigit(c) || (c == '.' && !seenPoint); c = in.peek()) {
        in.take();
        if (c == '.') {
            seenPoint = true;
            continue;
        }
        anyDigit = true;
        if (mantissa < mantissaCap) {
            mantissa = mantissa * 10 + static_cast<std::uint64_t>(c - '0');
            if (seenPoint && exponent > -digitExponentLimit) --exponent;
        } else if (!seenPoint && exponent < digitExponentLimit) {
            ++exponent;  // beyond the precision: the digit only scales
        }
    }
    exponent += readEnding(in);
    reading.value = scale(mantissa, exponent, negative);
    reading.wholeText = anyDigit && in.peek() == '\0';
    return reading;
}

double parseNumber(std::string_view text) {
    return readNumber(text).value;
}

float toNumber(std::string_view s) {
    return static_cast<float>(parseNumber(s));
}

}  // namespace linefigs
