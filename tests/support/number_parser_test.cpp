/*
 * Checks how item text becomes a number. parseNumber reads the longest number at the start of the
 * text and gives 0 when there is none; readNumber gives the same value and also tells whether the
 * whole text was used; toNumber gives a float. Tables cover signs, blanks, type marks, exponents
 * and radix forms, and later tests cover precision, overflow and rounding. Most comparisons are
 * exact, since the value should be the double nearest to the decimal text.
 */
#include "support/number_parser.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <random>
#include <string>

#include "support/run_time_error.h"

namespace linefigs {

namespace {

using namespace std::string_literals;

struct NumberCase {
    std::string text;
    double value;
};

TEST(ParseNumberTest, DecimalForms) {
    // Reading stops at the first character that can't continue the number: "1.2.3" gives 1.2 and
    // "3-4" gives 3. A second sign stops it before any digit, so "--5" is 0.
    const NumberCase cases[] = {
        {"0", 0},           {"7", 7},           {"-7", -7},
        {"+7", 7},          {"12.5", 12.5},     {"-12.5", -12.5},
        {".5", 0.5},        {"5.", 5},          {"-.25", -0.25},
        {"007", 7},         {"1.2.3", 1.2},     {"12abc", 12},
        {"3-4", 3},         {"1+1", 1},         {"", 0},
        {"abc", 0},         {"-", 0},           {"+", 0},
        {".", 0},           {"\"5\"", 0},       {"--5", 0},
        {"+-5", 0},         {"0.000001", 1e-6}, {"32767", 32767},
        {"-32768", -32768}, {"65535", 65535},   {"1234567", 1234567},
    };
    for (const NumberCase& c : cases)
        EXPECT_EQ(parseNumber(c.text), c.value) << c.text;
}

TEST(ParseNumberTest, BlanksAnywhereAndLetterCase) {
    // Space, TAB and LF are skipped even between digits, so "1\t2" is 12, while CR stops the
    // number and "1\r2" is 1.
    const NumberCase cases[] = {
        {"1\t2", 12},   {" 1 2", 12},  {"\n-\n3", -3}, {"1\t.\t5", 1.5}, {"1 e 3", 1000},
        {"&h ff", 255}, {"& H1F", 31}, {"\t\t", 0},    {"1\r2", 1},  // CR is no blank
    };
    for (const NumberCase& c : cases)
        EXPECT_EQ(parseNumber(c.text), c.value) << c.text;
}

// Whether an item is one number and nothing else, which the words about a
// data file count; the value is parseNumber's either way.
TEST(ReadNumberTest, TellsWhetherTheWholeTextIsANumber) {
    struct WholeCase {
        std::string text;
        bool whole;
    };
    // A type mark or a bare E still belongs to the number, so "12%" and "1E" are whole. A sign
    // before & does not, and "-&H10" reads as 0.
    const WholeCase cases[] = {
        {"12", true},   {"-12.5", true}, {"+7", true},     {".5", true},     {"5.", true},
        {"1 2", true},  {"\t7\n", true}, {"1e3", true},    {"1E", true},     {"12%", true},
        {"&H1F", true}, {"&17", true},   {"12abc", false}, {"1.2.3", false}, {"12%x", false},
        {"abc", false}, {"", false},     {"-", false},     {".", false},     {"\"5\"", false},
        {"&", false},   {"&H", false},   {"&HG", false},   {"-&H10", false}, {"e5", false},
    };
    for (const WholeCase& c : cases) {
        const NumberReading reading = readNumber(c.text);
        EXPECT_EQ(reading.wholeText, c.whole) << c.text;
        EXPECT_EQ(reading.value, parseNumber(c.text)) << c.text;
    }
}

TEST(ParseNumberTest, ZeroByteEndsTheText) {
    // The literal is split because "\034" would be a single octal escape; the s suffix keeps what
    // follows the zero byte.
    EXPECT_EQ(parseNumber("12\0"s
                          "34"),
              12);
    EXPECT_EQ(parseNumber("\0"s
                          "5"),
              0);
}

TEST(ParseNumberTest, TypeMarksAndExponents) {
    // The limit of -55 applies to the exponent after decimal places are taken off, not to the
    // value. "0.1E-54" becomes 1 with exponent -55 and is kept, while "10E-56" gives 0 although it
    // equals 1E-55.
    const NumberCase cases[] = {
        {"12%", 12},     {"1.5%", 1.5},  {"2#", 2},     {"2!", 2},          {"2%3", 2},
        {"1e3", 1000},   {"1E3", 1000},  {"1D2", 100},  {"1d2", 100},       {"1E+2", 100},
        {"1E-2", 0.01},  {"25E-1", 2.5}, {"1E", 1},     {"1E+", 1},         {"1E-", 1},
        {"1E2.5", 100},  {"1E2E3", 100}, {"1.5E1", 15}, {"-1.5D1", -15},    {"%", 0},
        {"E5", 0},       {"1E38", 1e38}, {"0E38", 0},   {"0.0E39", 0},      {"1E-55", 1e-55},
        {"1E-56", 0},    {"1E-60", 0},   {"10E-56", 0}, {"0.1E-54", 1e-55}, {"1E-99999", 0},
        {"0E-99999", 0},
    };
    for (const NumberCase& c : cases)
        EXPECT_EQ(parseNumber(c.text), c.value) << c.text;
}

TEST(ParseNumberTest, RadixForms) {
    // Radix values are 16-bit two's complement, so &HFFFF is -1 and &H8000 is -32768. Without a
    // letter the digits are octal. An exponent may follow octal digits, &O17E2 being 15 * 100, but
    // in hex E is a digit and &H1E2 is 482.
    const NumberCase cases[] = {
        {"&H1F", 31},         {"&hff", 255},      {"&H7FFF", 32767}, {"&HFFFF", -1},
        {"&H8000", -32768},   {"&H0000FFFF", -1}, {"&O17", 15},      {"&o17", 15},
        {"&17", 15},          {"&O17E2", 1500},   {"&H1E2", 482},    {"&O177777", -1},
        {"&O100000", -32768}, {"&", 0},           {"&H", 0},         {"&8", 0},
        {"&O8", 0},           {"&HG", 0},         {"&H10%", 16},     {"-&H10", 0},
        {"&O-1", 0},          {"&E2", 0},         {"&O7E-1", 0.7},
    };
    for (const NumberCase& c : cases)
        EXPECT_DOUBLE_EQ(parseNumber(c.text), c.value) << c.text;
}

TEST(ParseNumberTest, DigitsPastThePrecisionOnlyScale) {
    // Once the mantissa reaches 6553 * 2^48 = 1844505522384928768, digits
    // before the point raise the exponent and digits after it are dropped.
    EXPECT_EQ(parseNumber("1844505522384928768999"), 1844505522384928768999.0);
    EXPECT_EQ(parseNumber("1844505522384928768.999"), 1844505522384928768.0);
    // One below the limit, the last digit still counts. Doubles are 256 apart here, so the
    // expected literal itself rounds to 1844505522384928768.
    EXPECT_EQ(parseNumber("1844505522384928767"), 1844505522384928767.0);
    EXPECT_DOUBLE_EQ(parseNumber(std::string(37, '9')), 1e37);
    // Nineteen ones are still below the limit, so a twentieth is taken in; the other 18 digits
    // only raise the exponent.
    EXPECT_EQ(parseNumber(std::string(38, '1')), 1.1111111111111111111e37);
    EXPECT_EQ(parseNumber("0.1234567890123456789"), 0.1234567890123456789);
    // The zeros bring the exponent to -61 and E62 lifts it to 1. Checking the lower limit before
    // adding the two would give 0.
    EXPECT_EQ(parseNumber("0." + std::string(60, '0') + "1E62"), 10.0);
}

TEST(ParseNumberTest, HalvesAreExactAndCloseCasesKeepTheirSide) {
    EXPECT_EQ(parseNumber("2.5"), 2.5);
    EXPECT_EQ(parseNumber("32767.5"), 32767.5);
    EXPECT_EQ(parseNumber("0.05E1"), 0.5);
    // The mantissa 5 * 10^18 is above the limit, yet scaling it by 10^-19 must still give exactly
    // 0.5.
    EXPECT_EQ(parseNumber("5000000000000000000E-19"), 0.5);
    EXPECT_LT(parseNumber("0.4999999"), 0.5);
    EXPECT_GT(parseNumber("1.5000001"), 1.5);
}

TEST(ParseNumberTest, OverflowCases) {
    // An adjusted exponent above 38 overflows even for zero: "0E39" and "0.0E40" fail, while
    // "0.0E39" comes to 38 and is 0. Radix digits overflow beyond 16 bits, as &H10000 does. Other
    // values overflow from 2^127, about 1.7014118346E38, in either sign.
    const std::string cases[] = {
        "0E39",
        "1E39",
        "1E99999",
        "0.0E40",
        "&H10000",
        "&HFFFFE",
        "&O200000",
        "&O1E39",
        "1.8E38",
        "1.7014118346046923E38",
        std::string(300, '9'),
        "99999999999999999999E30",
        "-2E38",
        std::string(40, '1'),
        "&HFFFFE2",
    };
    for (const std::string& text : cases) {
        try {
            const double value = parseNumber(text);
            ADD_FAILURE() << text << " gave " << value;
        } catch (const RunTimeError& error) {
            EXPECT_EQ(error.code(), errorCode::overflow) << text;
        }
    }
    EXPECT_EQ(parseNumber("1.7E38"), 1.7e38);
    EXPECT_EQ(parseNumber("1.7014118E38"), 1.7014118e38);
    EXPECT_EQ(parseNumber("-1.7E38"), -1.7e38);
}

// Every value is the decimal number correctly rounded, as strtod rounds it.
TEST(ParseNumberTest, ValuesAreCorrectlyRounded) {
    // The fixed seed makes a failing text come up again on the next run.
    std::mt19937_64 random(20240601);
    constexpr std::uint64_t mantissaCap = 6553ull << 48;  // every digit below it counts
    for (int i = 0; i < 20000; ++i) {
        // Mantissas stay below 2^61, so a shift of 0 to 60 bits spreads them over short and long
        // digit strings.
        const std::uint64_t mantissa = (random() % mantissaCap) >> (random() % 61);
        // One step further either way, -56 would give 0 and 39 would overflow, so neither could be
        // compared with strtod.
        const int exponent = static_cast<int>(random() % 94) - 55;  // -55 ... 38
        const std::string text = std::to_string(mantissa) + "E" + std::to_string(exponent);
        const double expected = std::strtod(text.c_str(), nullptr);
        if (expected >= 0x1p127) {
            EXPECT_THROW(parseNumber(text), RunTimeError) << text;
        } else {
            ASSERT_EQ(parseNumber(text), expected) << text;
        }
    }
}

TEST(ToNumberTest, KeyStringsAndSinglePrecision) {
    for (char digit = '0'; digit <= '9'; ++digit) {
        EXPECT_EQ(toNumber(std::string(1, digit)), static_cast<float>(digit - '0'));
    }
    for (const std::string& key : {"a"s, " "s, "\x1b"s, "\x03"s, "+"s, "-"s, "."s, "&"s, "\0;"s,
                                   "\0"
                                   "5"s,
                                   ""s}) {
        // Prints -1 for the empty string, to tell it from a key that starts with a zero byte.
        EXPECT_EQ(toNumber(key), 0.0f) << static_cast<int>(key.empty() ? -1 : key[0]);
    }
    EXPECT_EQ(toNumber("0.1"), 0.1f);
    // 2^24 + 1 lies halfway between the floats 16777216 and 16777218.
    EXPECT_EQ(toNumber("16777217"), 16777216.0f);  // ties to even
    EXPECT_EQ(toNumber("1 2x"), 12.0f);
    // Tested by sign bit, because -0.0 == 0.0 would hide a negative zero.
    EXPECT_FALSE(std::signbit(toNumber("-0")));
}

}  // namespace

}  // namespace linefigs
