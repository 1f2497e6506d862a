#include "host/launch/cli.h"

#include <vector>

#include "host/data_messages/shown_text.h"
#include "host/options/option_table.h"

namespace linefigs {

namespace {
// Figures drawn unseen take about 0.2 ms each: the furthest is half a minute away.
constexpr std::uint32_t maxUnseenFigure = 100'000;

constexpr std::string_view description =
    "Draws line figures from the 360 records of four numbers in \"str4.DAT\" in the "
    "current directory.\n"
    "Keys: 1, 2 or 3 choose the figure kind; space freezes the drawing; Esc goes back to the "
    "menu, and Esc at the menu quits.\n"
    "In a window: F11 or Alt+Enter toggles full screen; F12 writes a PNG screenshot, 4:3 as "
    "large as the window shows the picture (--output-scale N another size, 0 the screen's own "
    "320 x 200), and Shift+F12 the figure as an SVG, in the folder the program was started "
    "in; Ctrl+Shift+C copies the command that shows the figure on show.\n";

CliResult badArgument(const std::string& message) {
    return {std::nullopt, 2, "linefigs: " + message + "\nRun with --help for more information.\n"};
}

// One option as the command line gave it.
struct GivenOption {
    const OptionSpec* option = nullptr;
    std::string value;  // empty for a flag
};

// The option a word names ("--speed", "--speed=2", "-Cdata"), with the value
// written into the same word, if any.
struct NamedOption {
    const OptionSpec* option = nullptr;
    std::string name;
    std::optional<std::string> attached;
};

NamedOption namedOption(std::string_view word) {
    NamedOption named;
    if (word.starts_with("--")) {
        const std::size_t equals = word.find('=');
        named.name = word.substr(0, equals);
        if (equals != std::string_view::npos) named.attached = word.substr(equals + 1);
    } else {
        named.name = word.substr(0, 2);
        if (word.size() > 2) named.attached = word.substr(2);
    }
    named.option = optionNamed(named.name);
    return named;
}

bool takesValue(const OptionSpec& option) {
    return !option.valueName.empty();
}

struct Words {
    std::vector<GivenOption> given;
    std::optional<std::string> complaint;
};

// Known options, values where they belong: the line's shape, checked before
// any value is read.
Words givenOptions(const std::vector<std::string>& words) {
    Words result;
    for (std::size_t i = 0; i < words.size(); ++i) {
        const std::string_view word = words[i];
        if (word.size() < 2 || word[0] != '-') {
            result.complaint =
                "unexpected argument '" + shownText(word) + "': linefigs takes options only";
            return result;
        }
        const NamedOption named = namedOption(word);
        if (named.option == nullptr) {
            result.complaint = "unknown option '" + shownText(named.name) + "'";
            return result;
        }
        if (!takesValue(*named.option)) {
            if (named.attached && word[1] == '-') {
                result.complaint =
                    named.name + " takes no value, got '" + shownText(*named.attached) + "'";
                return result;
            }
            if (named.attached) {
                result.complaint = "unknown option '" + shownText(word) + "'";
                return result;
            }
            result.given.push_back({named.option, {}});
            continue;
        }
        if (named.attached) {
            result.given.push_back({named.option, *named.attached});
            continue;
        }
        const bool valueFollows = i + 1 < words.size() &&
                                  namedOption(words[i + 1]).option == nullptr &&
                                  !words[i + 1].starts_with("--");
        if (!valueFollows) {
            result.complaint =
                named.name + " needs a value (" + std::string(named.option->valueName) + ")";
            return result;
        }
        result.given.push_back({named.option, words[++i]});
    }
    return result;
}

bool isGiven(const std::vector<GivenOption>& given, OptionRole role) {
    for (const GivenOption& g : given) {
        if (g.option->role == role) return true;
    }
    return false;
}

// The values given for `option`, in order.
std::vector<const GivenOption*> valuesOf(const std::vector<GivenOption>& given,
                                         const OptionSpec& option) {
    std::vector<const GivenOption*> values;
    for (const GivenOption& g : given) {
        if (g.option == &option) values.push_back(&g);
    }
    return values;
}

std::optional<std::string> readOption(const OptionSpec& option,
                                      const std::vector<const GivenOption*>& values,
                                      HostOptions& options) {
    // A second value would silently win over the first (a second screenshot
    // name, a second kind), so only a list may be given more than once.
    if (values.size() > 1 && takesValue(option) && !option.repeatable) {
        return std::string(option.name) + " is given more than once; it takes one value";
    }
    for (const GivenOption* given : values) {
        if (option.flag != nullptr) {
            options.*option.flag = true;
            continue;
        }
        switch (option.read(given->value, options)) {
            case ValueReading::Taken:
                break;
            case ValueReading::NotTaken:
                return std::string(option.name) + ": expected " + option.expected +
                       std::string(option.beforeGot) + "got '" + shownText(given->value) + "'";
            case ValueReading::EmptyFileName:
                return std::string(option.name) + ": the file name is empty";
            case ValueReading::EmptyFolderName:
                return std::string(option.name) + ": the folder name is empty";
        }
    }
    return std::nullopt;
}

std::string frontEndWords(FrontEnds frontEnds) {
    switch (frontEnds) {
        case forWindow:
            return "the window";
        case forWindow | forScreensaver:
            return "the window and the screensaver";
        case forScreensaver:
            return "the screensaver, which draws on the display";
        case forTerminal:
            return "the terminal";
        case forWindow | forScreensaver | forTerminal:
            return "the window, the screensaver and the terminal";
        default:
            return "headless runs";
    }
}

// The front end the run will have, and the option that chose it, for the
// words; an automatic run may have either a window or the terminal.
struct ChosenFrontEnd {
    FrontEnds frontEnds = forWindow | forTerminal;
    std::string chosenBy;
};

ChosenFrontEnd chosenFrontEnd(const std::vector<GivenOption>& given, const HostOptions& options) {
    const auto firstGiven = [&given](FrontEnds frontEnds) -> std::string {
        for (const GivenOption& g : given) {
            if (g.option->frontEnds == frontEnds) return std::string(g.option->name);
        }
        return {};
    };
    switch (options.backend) {
        case BackendKind::Headless:
            return {forHeadless, "--backend headless"};
        case BackendKind::Terminal:
            return {forTerminal, "--backend terminal"};
        case BackendKind::Window:
        case BackendKind::Automatic:
            break;
    }
    if (options.screensaver) return {forScreensaver, firstGiven(forScreensaver)};
    if (options.backend == BackendKind::Window) return {forWindow, "--backend window"};
    return {};
}

// An option the run's front end has no use for would be dropped without a word.
std::optional<std::string> unfitOption(const std::vector<GivenOption>& given,
                                       const HostOptions& options) {
    const ChosenFrontEnd run = chosenFrontEnd(given, options);
    for (const GivenOption& g : given) {
        const OptionSpec& option = *g.option;
        if (option.frontEnds == 0 || (option.frontEnds & run.frontEnds) != 0) continue;
        if (option.frontEnds == forHeadless) {
            // Window and terminal runs take their keys from the user and never
            // stop by themselves.
            return std::string(option.name) + " is for headless runs only; add --backend headless";
        }
        return std::string(option.name) + " does not go with " + run.chosenBy + ": it is for " +
               frontEndWords(option.frontEnds);
    }
    return std::nullopt;
}

std::string helpText() {
    // The names stand in a column of their own; a longer one has its text on the next line.
    constexpr std::size_t column = 30;
    std::string text(description);
    text += "Usage: linefigs [OPTIONS]\n\nOptions:\n";
    for (const OptionSpec& option : optionTable()) {
        std::string names = "  ";
        if (!option.shortName.empty()) names += std::string(option.shortName) + ",";
        names += option.name;
        if (takesValue(option)) names += " " + std::string(option.valueName);
        if (names.size() >= column)
            names += "\n" + std::string(column, ' ');
        else
            names.resize(column, ' ');
        text += names + option.help + "\n";
    }
    return text + "\n";
}
}  // namespace

CliResult parseCommandLine(int argc, const char* const* argv) {
    std::vector<std::string> words;
    for (int i = 1; i < argc; ++i) {
        std::string word = argv[i];
        // The X screensaver daemons pass some options with one dash.
        if (const OptionSpec* option = optionNamed("-" + word);
            option != nullptr && option->oneDashToo) {
            word.insert(0, "-");
        }
        words.push_back(std::move(word));
    }
    const Words line = givenOptions(words);
    if (line.complaint) return badArgument(*line.complaint);
    if (isGiven(line.given, OptionRole::Version)) {
        return {std::nullopt, 0, std::string("linefigs ") + LINEFIGS_VERSION + "\n"};
    }
    if (isGiven(line.given, OptionRole::Help)) return {std::nullopt, 0, helpText()};

    HostOptions options;
    for (const OptionSpec& option : optionTable()) {
        const std::vector<const GivenOption*> values = valuesOf(line.given, option);
        if (values.empty()) continue;
        if (const std::optional<std::string> complaint = readOption(option, values, options)) {
            return badArgument(*complaint);
        }
    }
    options.screensaver = options.screensaver || options.rootWindow || options.windowId;
    if (const std::optional<std::string> complaint = unfitOption(line.given, options)) {
        return badArgument(*complaint);
    }
    // A screensaver nobody watches choose: a random kind unless one is given.
    if (options.screensaver && options.kind == KindChoice::Menu) options.kind = KindChoice::Random;
    // Figures are counted in a run that chooses its kind itself; at the menu the user would.
    if (options.figure && options.kind == KindChoice::Menu) {
        return badArgument("--figure counts the figures of one kind; add --kind 1, 2, 3 or random");
    }
    // A screensaver of random kinds draws the figures before N, unseen.
    if (options.figure && *options.figure > maxUnseenFigure && options.screensaver &&
        options.kind == KindChoice::Random) {
        return badArgument("--figure above " + std::to_string(maxUnseenFigure) +
                           " needs one kind: a screensaver of random kinds draws the figures "
                           "before it; add --kind 1, 2 or 3");
    }
    return {std::move(options), 0, {}};
}

}  // namespace linefigs
