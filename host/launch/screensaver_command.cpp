/*
 * Translates the arguments Windows gives a screensaver into a command, and a command into the
 * program's own options. Parsing is strict: one switch, at most one window number and nothing
 * after it, or the answer is nullopt.
 */
#include "host/launch/screensaver_command.h"

#include <charconv>

namespace linefigs {

namespace {
char lower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// Takes decimal digits only. The check on where from_chars() stopped refuses trailing text, so
// "12a" gives nullopt, as does a number too large for 64 bits.
std::optional<std::uint64_t> windowNumber(std::string_view text) {
    std::uint64_t value = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    if (text.empty() || error != std::errc() || stop != end) return std::nullopt;
    return value;
}
}  // namespace

bool isScreensaverProgram(std::string_view path) {
    // Keeps the subtraction below from wrapping around on a short path.
    if (path.size() < 4) return false;
    const std::string_view extension = path.substr(path.size() - 4);
    return extension[0] == '.' && lower(extension[1]) == 's' && lower(extension[2]) == 'c' &&
           lower(extension[3]) == 'r';
}

std::optional<ScreensaverCommand> screensaverCommand(std::span<const std::string> arguments) {
    using Kind = ScreensaverCommand::Kind;
    if (arguments.empty()) return ScreensaverCommand{Kind::Settings, 0};
    const std::string_view first = arguments[0];
    if (first.size() < 2 || (first[0] != '/' && first[0] != '-')) return std::nullopt;
    Kind kind{};
    switch (lower(first[1])) {
        case 's':
            kind = Kind::Run;
            break;
        case 'p':
            kind = Kind::Preview;
            break;
        case 'c':
            kind = Kind::Settings;
            break;
        default:
            return std::nullopt;
    }
    // The window: "/p:123", or "/p 123".
    std::optional<std::string_view> value;
    // Counts the arguments consumed: "/p 123" uses 2 of 2, while "/p 123 x" leaves one over and is
    // refused.
    std::size_t used = 1;
    if (first.size() > 2) {
        if (first[2] != ':') return std::nullopt;
        // For "/p:123" this is "123"; a bare "/p:" gives an empty value, which windowNumber()
        // refuses.
        value = first.substr(3);
    } else if (arguments.size() > 1) {
        value = arguments[1];
        used = 2;
    }
    if (used != arguments.size()) return std::nullopt;
    ScreensaverCommand command{kind, 0};
    if (value) {
        const std::optional<std::uint64_t> window = windowNumber(*value);
        if (!window) return std::nullopt;
        command.window = *window;
    }
    // Window 0 means none, so "/p" and "/p:0" are both refused.
    if (kind == Kind::Preview && command.window == 0) return std::nullopt;
    if (kind == Kind::Run && value) return std::nullopt;
    return command;
}

std::vector<std::string> screensaverArguments(const ScreensaverCommand& command,
                                              std::span<const std::string> saved) {
    std::vector<std::string> arguments(saved.begin(), saved.end());
    arguments.emplace_back("--screensaver");
    if (command.kind == ScreensaverCommand::Kind::Preview) {
        arguments.emplace_back("--window-id");
        arguments.push_back(std::to_string(command.window));
    }
    return arguments;
}

}  // namespace linefigs
