#pragma once

// Every option the program takes, declared once: the command line, its --help
// and the web page's address are all read through this table, and a test holds
// the man page to it. A new option is one entry here plus the code that uses
// its field of HostOptions.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "host/options/options.h"

namespace linefigs {

// What reading one value gave.
enum class ValueReading : std::uint8_t { Taken, NotTaken, EmptyFileName, EmptyFolderName };

enum class OptionRole : std::uint8_t {
    Setting,  // sets a field of HostOptions
    Help,     // prints the help and exits
    Version,  // prints the version and exits
};

// The front ends an option means something to, as a set of bits; an option
// with none is for every run. Given to a run of another front end it would be
// dropped without a word, so it is refused.
enum OptionFrontEnd : std::uint8_t {
    forWindow = 1,
    forScreensaver = 2,
    forTerminal = 4,
    forHeadless = 8,
};
using FrontEnds = std::uint8_t;

struct OptionSpec {
    std::string_view name{};       // as written on the command line: "--speed", "-C"
    std::string_view shortName{};  // a one-letter spelling as well ("-h"), or empty
    std::string_view valueName{};  // what a value looks like ("X|max"); empty for a flag
    std::string help{};            // its text in --help
    // What a bad value is told: "--name: expected <expected>, got '<value>'";
    // on the page "..., but name takes <expected>".
    std::string expected{};
    std::string_view beforeGot = ", ";
    // Reads a value into the options (options with a value).
    ValueReading (*read)(std::string_view value, HostOptions& options) = nullptr;
    bool HostOptions::*flag = nullptr;  // the field a flag sets (options without a value)
    OptionRole role = OptionRole::Setting;
    FrontEnds frontEnds = 0;  // 0: every front end
    bool repeatable = false;  // may be given more than once, every value counting in order
    bool oneDashToo = false;  // also written with one dash, as the X screensaver daemons do
    bool onPage = false;      // also a parameter of the web page's address, named without "--"
};

// In the order --help lists them, which is also the order their values are read in.
const std::vector<OptionSpec>& optionTable();

// The entry a command-line name ("--speed", "-C", "-h") or a page parameter
// name ("speed") stands for; nullptr when none.
const OptionSpec* optionNamed(std::string_view name);
const OptionSpec* pageParameterNamed(std::string_view name);

// The name a page's address uses for an option: its long name without "--".
std::string_view pageParameterName(const OptionSpec& option);

}  // namespace linefigs
