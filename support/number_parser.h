#pragma once

#include <string_view>

namespace linefigs {

// The number at the start of `text`: optional sign, digits with one point, a
// type mark (% # !) or an E/D exponent, or the radix forms &H and &O. Blanks
// are skipped anywhere and letter case does not matter; whatever cannot
// continue the number ends it. Text in which no number begins gives 0.
// Raises "Overflow" (6) for a decimal exponent above 38, a magnitude of 2^127
// or more, or a radix number wider than 16 bits.
double parseNumber(std::string_view text);

struct NumberReading {
    double value = 0;
    // The text is one number and nothing else: a digit was taken, and only
    // blanks stand after it. Otherwise it reads as what it begins with, or 0.
    bool wholeText = false;
};

// parseNumber, telling also whether the whole text was a number.
NumberReading readNumber(std::string_view text);

// parseNumber rounded to single precision (the menu reads key strings with it).
float toNumber(std::string_view s);

}  // namespace linefigs
