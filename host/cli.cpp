/*
 * Turns the argument list into a CliResult: filled options to run with, or no options but an exit
 * status and the text to show. CLI11 first sorts the words into local variables and checks the
 * values that come from a fixed set or range. Values with a syntax of their own (time, keys,
 * polls, speed, window id) stay text until the parsers further down read them. The first value
 * that fails ends the work, so a caller never gets partly filled options. Nothing is printed here.
 */
#include "host/cli.h"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <sstream>
#include <vector>

#include "host/key_names.h"
#include "host/option_values.h"
#include "host/screensaver_target.h"

namespace {
// Has no error result: the IsMember check on --kind has already refused other words, so the last
// line serves the case where the option was not given.
KindChoice kindChoice(const std::string& name) {
    if (name == "1") return KindChoice::line;
    if (name == "2") return KindChoice::angle;
    if (name == "3") return KindChoice::triAng;
    if (name == "random") return KindChoice::random;
    return KindChoice::menu;
}

// By the time this runs, IsMember has let through only four words, so the final return stands for
// "auto".
BackendKind backendKind(const std::string& name) {
    if (name == "window") return BackendKind::window;
    if (name == "terminal") return BackendKind::terminal;
    if (name == "headless") return BackendKind::headless;
    return BackendKind::automatic;
}

// Gives status 2 and the "linefigs: " prefix, the same form in which errors found by CLI11 are
// returned below.
CliResult badArgument(const std::string& message) {
    return {std::nullopt, 2, "linefigs: " + message + "\nRun with --help for more information.\n"};
}
}  // namespace

CliResult parseCommandLine(int argc, const char* const* argv) {
    // The X screensaver daemons pass -root and -window-id with one dash.
    std::vector<std::string> words;
    // Starts at 1 because argv[0] is the program's name, which CLI11 gets through the App
    // constructor instead. Adding a dash turns "-root" into "--root"; left alone, CLI11 would read
    // it as the short option r with more letters attached.
    for (int i = 1; i < argc; ++i) {
        const std::string_view word = argv[i];
        words.emplace_back(word == "-root" || word == "-window-id" ? "-" + std::string(word)
                                                                   : std::string(word));
    }
    std::reverse(words.begin(), words.end());  // CLI11 takes them last first

    CLI::App app{
        "Draws line figures from the 360 points per column of \"str4.DAT\" in the current "
        "directory.\nKeys: 1, 2 or 3 choose the figure kind; space freezes the drawing; Esc "
        "goes back to the menu, and Esc at the menu quits.",
        "linefigs"};
    app.set_version_flag("--version", std::string("linefigs ") + LINEFIGS_VERSION);

    // These initial values are the real defaults, since CLI11 writes only to the variables of
    // options that were given. The default_str() calls below merely supply the text for the help,
    // so a changed default must be changed in both places.
    std::string backend = "auto";
    std::string directory;
    std::string startTime;
    std::vector<std::string> keys;
    std::string polls;
    std::string screenshot;
    std::string speed = "1";
    int scale = 0;
    bool squarePixels = false;
    bool fullscreen = false;
    std::string terminalMode = "auto";
    std::string record;
    int recordEvery = 1;
    std::string kind;
    bool screensaver = false;
    bool rootWindow = false;
    std::string windowId;

    app.add_option("--backend", backend,
                   "Where to show the screen: a window, the terminal, or nowhere (headless); "
                   "auto takes a window when there is a display, else the terminal")
        ->check(CLI::IsMember({"auto", "window", "terminal", "headless"}))
        ->default_str("auto");
    app.add_option("-C", directory, "Change to DIR before start; str4.DAT is read from there")
        ->type_name("DIR");
    app.add_option("--start-time", startTime,
                   "Read this time of day at start instead of the clock (it seeds the figures)")
        ->type_name("HH:MM:SS[.hh]");
    // Without allow_extra_args(false) an option bound to a vector would go on taking the words
    // after its value. With it, each --key takes one, and two keys are written "--key 0:1 --key
    // 5:2".
    app.add_option("--key", keys,
                   std::string("Headless: put KEY into the key queue just before poll N (the "
                               "menu's first poll is 0); KEY is ") +
                       keyNameList)
        ->type_name("N:KEY")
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
    app.add_option("--speed", speed, "Pace of drawing, 0.25 to 20 times the normal, or max")
        ->type_name("X|max")
        ->default_str("1");
    // The range begins at 1, so a scale of 0 in the options can only mean that none was given.
    app.add_option("--scale", scale, "Window: screen pixels per picture pixel (1-16)")
        ->check(CLI::Range(1, 16))
        ->type_name("N");
    app.add_flag("--square-pixels", squarePixels,
                 "Window: square pixels instead of the 4:3 picture of the original tube");
    app.add_flag("--fullscreen", fullscreen, "Window: start in full screen (Alt+Enter toggles)");
    app.add_option("--terminal-mode", terminalMode, "Terminal: how the picture is drawn")
        ->check(CLI::IsMember({"auto", "symbols", "sixels", "kitty", "iterm2"}))
        ->default_str("auto");
    app.add_option("--record", record, "Record what the screen shows as an animated GIF")
        ->type_name("FILE.gif");
    app.add_option("--record-every", recordEvery,
                   "A GIF frame every K polls when headless, every K-th picture shown in a window "
                   "or terminal (K >= 1)")
        ->check(CLI::PositiveNumber)
        ->type_name("K");

    app.add_option("--kind", kind,
                   "Skip the menu: draw figures of this kind (1 Line, 2 Angle, 3 TriAng) or of a "
                   "random one, as if its key was pressed at the menu; Esc still goes back to it")
        ->check(CLI::IsMember({"1", "2", "3", "random"}))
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

    // Help and version requests arrive as exceptions too, so this handler is not only for errors.
    try {
        app.parse(words);
    } catch (const CLI::ParseError& error) {
        std::ostringstream out;
        std::ostringstream err;
        // exit() writes the help or version text to `out` and returns 0 for those requests. Its
        // various nonzero codes for real errors are all folded into status 2.
        const int status = app.exit(error, out, err);
        if (status == 0) return {std::nullopt, 0, out.str()};
        return {std::nullopt, 2, "linefigs: " + err.str()};
    }

    HostOptions options;
    options.backend = backendKind(backend);
    options.directory = directory;
    // The count makes a start time that was given but empty go to the parser, instead of passing
    // for one that was not given.
    if (!startTime.empty() || app.count("--start-time") > 0) {
        options.startTime = parseTimeOfDay(startTime);
        if (!options.startTime) {
            return badArgument("--start-time: expected HH:MM:SS[.hh], got '" + startTime + "'");
        }
    }
    // Stops at the first key that cannot be read and quotes it, so the message points at one
    // particular --key among several.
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
    // `options.polls` stays empty without the option, which is different from "--polls 0": that is
    // a limit, reached before the first poll.
    if (app.count("--polls") > 0) {
        options.polls = parseWholeNumber(polls);
        if (!options.polls)
            return badArgument("--polls: expected a whole number, got '" + polls + "'");
    }
    options.screenshot = screenshot;
    // Needs no test for presence, because the default "1" is text as well and takes the same way
    // through the parser as a given speed.
    const std::optional<double> pace = parseSpeed(speed);
    if (!pace)
        return badArgument("--speed: expected a number from 0.25 to 20 or max, got '" + speed +
                           "'");
    options.speed = *pace;
    options.scale = scale;
    options.squarePixels = squarePixels;
    options.fullscreen = fullscreen;
    options.terminalMode = terminalMode;
    options.record = record;
    options.recordEvery = recordEvery;
    options.kind = kindChoice(kind);
    options.rootWindow = rootWindow;
    // An id that was given must parse. Only a missing option leaves `options.windowId` empty, and
    // the next step relies on that to tell whether a window was named.
    if (app.count("--window-id") > 0) {
        options.windowId = parseWindowId(windowId);
        if (!options.windowId)
            return badArgument("--window-id: expected an X window id, got '" + windowId + "'");
    }
    // --root or --window-id is enough to make this a screensaver run, even without --screensaver.
    // This must come before the choice of kind below, which depends on the result: "--root" alone
    // draws a random kind, while "--root --kind 2" keeps the angle figures.
    options.screensaver = screensaver || rootWindow || options.windowId.has_value();
    // A screensaver nobody watches choose: a random kind unless one is given.
    if (options.screensaver && options.kind == KindChoice::menu) options.kind = KindChoice::random;

    // Refusing an empty name here, and for --record below, lets an empty string in the options
    // mean just one thing: no such file was asked for.
    if (app.count("--screenshot") > 0 && screenshot.empty()) {
        return badArgument("--screenshot: the file name is empty");
    }
    if (app.count("--record") > 0 && record.empty()) {
        return badArgument("--record: the file name is empty");
    }
    // Help and version also return status 0, so it is the presence of options, not the status,
    // that tells a caller to run the program.
    return {std::move(options), 0, {}};
}
