// The command line under arbitrary arguments.
//
// Input layout: the arguments after the program's name, each ended by a zero
// byte (the last one by the end of the input).
//
// Checked: parsing never throws; it either gives options within their ranges
// or an exit with a text (status 0 for help and version, 2 for a complaint that
// starts with the program's name); a time of day or a scripted key it accepts
// is within range.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "host/launch/cli.h"

namespace linefigs {

namespace {

constexpr std::size_t maxArguments = 64;

void checkTime(const TimeOfDay& time) {
    if (time.hours < 0 || time.hours > 23 || time.minutes < 0 || time.minutes > 59 ||
        time.seconds < 0 || time.seconds > 59 || time.hundredths < 0 || time.hundredths > 99) {
        __builtin_trap();
    }
}

// A time the parser accepts reads back the same when written in its own form.
void checkTimeRoundTrip(const TimeOfDay& time) {
    char text[16];
    std::snprintf(text, sizeof text, "%02d:%02d:%02d.%02d", time.hours, time.minutes, time.seconds,
                  time.hundredths);
    const std::optional<TimeOfDay> again = parseTimeOfDay(text);
    if (!again || again->hours != time.hours || again->minutes != time.minutes ||
        again->seconds != time.seconds || again->hundredths != time.hundredths) {
        __builtin_trap();
    }
}

void checkOptions(const HostOptions& options) {
    if (options.speed != 0 && !(options.speed >= 0.25 && options.speed <= 20)) __builtin_trap();
    if (options.scale != 0 && (options.scale < 1 || options.scale > 16)) __builtin_trap();
    if (options.recordEvery < 1) __builtin_trap();
    if (options.startTime) checkTime(*options.startTime);
    for (std::size_t i = 1; i < options.keys.size(); ++i) {
        if (options.keys[i - 1].poll > options.keys[i].poll) __builtin_trap();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Kept between runs so that their memory is allocated once.
    static std::vector<std::string> arguments;
    static std::vector<const char*> argv;
    arguments.clear();
    argv.clear();

    const std::string_view input(reinterpret_cast<const char*>(data), size);
    for (std::size_t at = 0; at <= input.size() && arguments.size() < maxArguments;) {
        const std::size_t end = std::min(input.find('\0', at), input.size());
        arguments.emplace_back(input.substr(at, end - at));
        at = end + 1;
    }
    argv.push_back("linefigs");
    for (const std::string& argument : arguments)
        argv.push_back(argument.c_str());
    argv.push_back(nullptr);

    const CliResult result = parseCommandLine(static_cast<int>(argv.size() - 1), argv.data());
    if (result.options) {
        if (result.exitStatus != 0 || !result.text.empty()) __builtin_trap();
        checkOptions(*result.options);
    } else if (result.exitStatus == 0) {
        if (result.text.empty()) __builtin_trap();
    } else if (result.exitStatus != 2 || !result.text.starts_with("linefigs: ") ||
               !result.text.ends_with("\n")) {
        __builtin_trap();
    }

    for (const std::string& argument : arguments) {
        if (const std::optional<TimeOfDay> time = parseTimeOfDay(argument)) {
            checkTime(*time);
            checkTimeRoundTrip(*time);
        }
        if (const std::optional<ScriptedKey> key = parseScriptedKey(argument)) {
            if (argument.find(':') == std::string::npos) __builtin_trap();
        }
    }
    return 0;
}

}  // namespace linefigs
