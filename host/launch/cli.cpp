#include "host/launch/cli.h"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <limits>
#include <sstream>
#include <vector>

#include "host/input/key_names.h"
#include "host/launch/screensaver_target.h"
#include "host/options/option_values.h"

namespace linefigs {

namespace {
KindChoice kindChoice(const std::string& name) {
    if (name == "1") return KindChoice::line;
    if (name == "2") return KindChoice::angle;
    if (name == "3") return KindChoice::triAng;
    if (name == "random") return KindChoice::random;
    return KindChoice::menu;
}

BackendKind backendKind(const std::string& name) {
    if (name == "window") return BackendKind::window;
    if (name == "terminal") return BackendKind::terminal;
    if (name == "headless") return BackendKind::headless;
    return BackendKind::automatic;
}

CliResult badArgument(const std::string& message) {
    return {std::nullopt, 2, "linefigs: " + message + "\nRun with --help for more information.\n"};
}

// The option a word names ("--speed", "--speed=2", "-Cdata"), with the value
// written into the same word, if any.
struct NamedOption {
    const CLI::Option* option = nullptr;
    std::string name;
    std::optional<std::string> attached;
};

NamedOption namedOption(const CLI::App& app, std::string_view word) {
    NamedOption named;
    if (word.rfind("--", 0) == 0) {
        const std::size_t equals = word.find('=');
        named.name = word.substr(0, equals);
        if (equals != std::string_view::npos) named.attached = word.substr(equals + 1);
    } else {
        named.name = word.substr(0, 2);
        if (word.size() > 2) named.attached = word.substr(2);
    }
    for (const CLI::Option* option : app.get_options()) {
        if (option->check_name(named.name)) named.option = option;
    }
    return named;
}

bool takesValue(const CLI::Option& option) {
    return option.get_items_expected_min() > 0;
}

// The parser's own complaints are worded for its authors, so the shape of the
// line (known options, values where they belong) is checked here first.
std::optional<std::string> badShape(const CLI::App& app, const std::vector<std::string>& words) {
    for (std::size_t i = 0; i < words.size(); ++i) {
        const std::string_view word = words[i];
        if (word.size() < 2 || word[0] != '-') {
            return "unexpected argument '" + std::string(word) + "': linefigs takes options only";
        }
        const NamedOption named = namedOption(app, word);
        if (named.option == nullptr) return "unknown option '" + named.name + "'";
        if (!takesValue(*named.option)) {
            if (named.attached && word[1] == '-') {
                return named.name + " takes no value, got '" + *named.attached + "'";
            }
            if (named.attached) return "unknown option '" + std::string(word) + "'";
            continue;
        }
        if (named.attached) continue;
        const bool valueFollows = i + 1 < words.size() &&
                                  namedOption(app, words[i + 1]).option == nullptr &&
                                  words[i + 1].rfind("--", 0) != 0;
        if (!valueFollows) {
            return named.name + " needs a value (" + named.option->get_type_name() + ")";
        }
        ++i;
    }
    return std::nullopt;
}

std::optional<int> wholeNumberIn(const std::string& text, int low, int high) {
    const std::optional<std::uint64_t> value = parseWholeNumber(text);
    if (!value || *value < static_cast<std::uint64_t>(low) ||
        *value > static_cast<std::uint64_t>(high)) {
        return std::nullopt;
    }
    return static_cast<int>(*value);
}

bool isOneOf(const std::string& text, std::initializer_list<std::string_view> choices) {
    return std::find(choices.begin(), choices.end(), text) != choices.end();
}
}  // namespace

CliResult parseCommandLine(int argc, const char* const* argv) {
    // The X screensaver daemons pass -root and -window-id with one dash.
    std::vector<std::string> words;
    for (int i = 1; i < argc; ++i) {
        const std::string_view word = argv[i];
        words.emplace_back(word == "-root" || word == "-window-id" ? "-" + std::string(word)
                                                                   : std::string(word));
    }

    CLI::App app{
        "Draws line figures from the 360 points per column of \"str4.DAT\" in the current "
        "directory.\nKeys: 1, 2 or 3 choose the figure kind; space freezes the drawing; Esc "
        "goes back to the menu, and Esc at the menu quits.",
        "linefigs"};
    app.set_help_flag("-h,--help", "Show this help and exit");
    app.set_version_flag("--version", std::string("linefigs ") + LINEFIGS_VERSION,
                         "Show the version and exit");
    // A repeated option counts with its last value, as in most programs.
    app.option_defaults()->multi_option_policy(CLI::MultiOptionPolicy::TakeLast);

    std::string backend = "auto";
    std::string directory;
    std::string startTime;
    std::vector<std::string> keys;
    std::string polls;
    std::string screenshot;
    std::string speed = "1";
    std::string scale;
    bool squarePixels = false;
    bool fullscreen = false;
    std::string terminalMode = "auto";
    std::string record;
    std::string recordEvery = "1";
    std::string kind;
    bool screensaver = false;
    bool rootWindow = false;
    std::string windowId;

    app.add_option("--backend", backend,
                   "Where to show the screen: a window, the terminal, or nowhere (headless); "
                   "auto (the default) takes a window when there is a display, else the terminal")
        ->type_name("auto|window|terminal|headless");
    app.add_option("-C", directory, "Change to DIR before start; str4.DAT is read from there")
        ->type_name("DIR");
    app.add_option("--start-time", startTime,
                   "Read this time of day at start instead of the clock (it seeds the figures)")
        ->type_name("HH:MM:SS[.hh]");
    app.add_option("--key", keys,
                   std::string("Headless: put KEY into the key queue just before poll N (the "
                               "menu's first poll is 0); KEY is ") +
                       keyNameList + "; give --key once per key")
        ->type_name("N:KEY")
        ->expected(1)
        ->multi_option_policy(CLI::MultiOptionPolicy::TakeAll)
        ->allow_extra_args(false);
    app.add_option(
           "--polls", polls,
           "Headless: stop when about to make poll N, then write the screenshot. Without it "
           "the run ends with Esc at the menu, and stops with status 2 when the program "
           "waits for a key the script does not give, or after 100000000 polls")
        ->type_name("N");
    app.add_option("--screenshot", screenshot,
                   "Headless: write the screen as a PNG at the stop or after an error report")
        ->type_name("FILE.png");
    app.add_option("--speed", speed,
                   "Pace of drawing, 0.25 to 20 times the normal (the default 1), or max")
        ->type_name("X|max");
    app.add_option("--scale", scale,
                   "Window: screen pixels per picture pixel, 1 to 16 (by default as large as "
                   "fits the display)")
        ->type_name("N");
    app.add_flag("--square-pixels", squarePixels,
                 "Window: square pixels instead of the 4:3 picture of the original tube");
    app.add_flag("--fullscreen", fullscreen, "Window: start in full screen (Alt+Enter toggles)");
    app.add_option("--terminal-mode", terminalMode,
                   "Terminal: how the picture is drawn; auto (the default) asks the terminal")
        ->type_name("auto|symbols|sixels|kitty|iterm2");
    app.add_option("--record", record, "Record what the screen shows as an animated GIF")
        ->type_name("FILE.gif");
    app.add_option("--record-every", recordEvery,
                   "A GIF frame every K polls when headless, every K-th picture shown in a window "
                   "or terminal (K >= 1, the default 1)")
        ->type_name("K");

    app.add_option("--kind", kind,
                   "Skip the menu: draw figures of this kind (1 Line, 2 Angle, 3 TriAng) or of a "
                   "random one, as if its key was pressed at the menu; Esc still goes back to it")
        ->type_name("1|2|3|random");
    app.add_flag(
        "--screensaver", screensaver,
        "Run as a screensaver: draw figures of a random kind (or of --kind) in a full-screen "
        "window, or where --root, --window-id or XSCREENSAVER_WINDOW say; no keys are "
        "taken, and SIGTERM ends it");
    app.add_flag("--root", rootWindow, "Screensaver: draw into the root window");
    app.add_option("--window-id", windowId,
                   "Screensaver: draw into the X window with this id (decimal or 0x hex)")
        ->type_name("ID");

    if (const std::optional<std::string> complaint = badShape(app, words)) {
        return badArgument(*complaint);
    }
    std::reverse(words.begin(), words.end());  // CLI11 takes them last first
    try {
        app.parse(words);
    } catch (const CLI::ParseError& error) {
        std::ostringstream out;
        std::ostringstream err;
        const int status = app.exit(error, out, err);
        if (status == 0) return {std::nullopt, 0, out.str()};
        return {std::nullopt, 2, "linefigs: " + err.str()};
    }

    if (!isOneOf(backend, {"auto", "window", "terminal", "headless"})) {
        return badArgument("--backend: expected auto, window, terminal or headless, got '" +
                           backend + "'");
    }
    if (!isOneOf(terminalMode, {"auto", "symbols", "sixels", "kitty", "iterm2"})) {
        return badArgument(
            "--terminal-mode: expected auto, symbols, sixels, kitty or iterm2, got '" +
            terminalMode + "'");
    }
    if (!kind.empty() && !isOneOf(kind, {"1", "2", "3", "random"})) {
        return badArgument("--kind: expected 1, 2, 3 or random, got '" + kind + "'");
    }

    HostOptions options;
    options.backend = backendKind(backend);
    // Window and terminal runs take their keys from the user and never stop by
    // themselves, so these would be dropped without a word.
    if (options.backend != BackendKind::headless) {
        for (const char* headlessOnly : {"--key", "--polls", "--screenshot"}) {
            if (app.count(headlessOnly) > 0) {
                return badArgument(std::string(headlessOnly) +
                                   " is for headless runs only; add --backend headless");
            }
        }
    }
    options.directory = directory;
    if (!startTime.empty() || app.count("--start-time") > 0) {
        options.startTime = parseTimeOfDay(startTime);
        if (!options.startTime) {
            return badArgument("--start-time: expected HH:MM:SS[.hh], got '" + startTime + "'");
        }
    }
    for (const std::string& text : keys) {
        const std::optional<ScriptedKey> key = parseScriptedKey(text);
        if (!key) {
            return badArgument("--key: expected N:KEY with KEY " + std::string(keyNameList) +
                               "; got '" + text + "'");
        }
        options.keys.push_back(*key);
    }
    // Keys for one poll keep the order they were given in.
    std::stable_sort(options.keys.begin(), options.keys.end(),
                     [](const ScriptedKey& a, const ScriptedKey& b) { return a.poll < b.poll; });
    if (app.count("--polls") > 0) {
        options.polls = parseWholeNumber(polls);
        if (!options.polls)
            return badArgument("--polls: expected a whole number, got '" + polls + "'");
    }
    options.screenshot = screenshot;
    const std::optional<double> pace = parseSpeed(speed);
    if (!pace)
        return badArgument("--speed: expected a number from 0.25 to 20 or max, got '" + speed +
                           "'");
    options.speed = *pace;
    if (app.count("--scale") > 0) {
        const std::optional<int> factor = wholeNumberIn(scale, 1, 16);
        if (!factor) {
            return badArgument("--scale: expected a whole number from 1 to 16, got '" + scale +
                               "'");
        }
        options.scale = *factor;
    }
    options.squarePixels = squarePixels;
    options.fullscreen = fullscreen;
    options.terminalMode = terminalMode;
    options.record = record;
    const std::optional<int> every = wholeNumberIn(recordEvery, 1, std::numeric_limits<int>::max());
    if (!every) {
        return badArgument("--record-every: expected a whole number of 1 or more, got '" +
                           recordEvery + "'");
    }
    options.recordEvery = *every;
    options.kind = kindChoice(kind);
    options.rootWindow = rootWindow;
    if (app.count("--window-id") > 0) {
        options.windowId = parseWindowId(windowId);
        if (!options.windowId)
            return badArgument("--window-id: expected an X window id, got '" + windowId + "'");
    }
    options.screensaver = screensaver || rootWindow || options.windowId.has_value();
    // A screensaver nobody watches choose: a random kind unless one is given.
    if (options.screensaver && options.kind == KindChoice::menu) options.kind = KindChoice::random;

    if (app.count("--screenshot") > 0 && screenshot.empty()) {
        return badArgument("--screenshot: the file name is empty");
    }
    if (app.count("--record") > 0 && record.empty()) {
        return badArgument("--record: the file name is empty");
    }
    return {std::move(options), 0, {}};
}

}  // namespace linefigs
